// Helpers the level's small creatures share for their skeletal animation: each finds its
// own skeleton (on itself or a child) when created and plays by name on track 0. A
// creature without a skeleton still moves; it is only not animated.
#pragma once

#include <functional>
#include <string_view>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
}

namespace pinfall::creatures {

/// The skeleton on `object` or on one of its children (inactive ones included).
pf::Ref<pf::SkeletonAnimation> FindSkeleton(const pf::GameObject& object);

/// Plays `name` on track 0, looping or once; nothing without a skeleton.
void Play(const pf::Ref<pf::SkeletonAnimation>& skeleton, std::string_view name, bool loop);

/// Plays `start` once with `loop` queued looping after it, and calls `started` when
/// `start` completes. When `start` cannot play (no skeleton, unknown name) `started` runs
/// at once, so a creature with broken animation data still does what it was told.
void PlayStartThenLoop(const pf::Ref<pf::SkeletonAnimation>& skeleton, std::string_view start, std::string_view loop,
                       std::function<void()> started);

}  // namespace pinfall::creatures
