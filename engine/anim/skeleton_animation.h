// SkeletonAnimation: an animated figure in the world (characters, props, creatures, springs).
// All of its behaviour is SkeletonPlayer's; this type is what world painters look for.
#pragma once

#include "engine/anim/skeleton_player.h"

namespace pf {

/// A figure drawn in world space; advances with game time unless `unscaledTime` is set.
class SkeletonAnimation final : public SkeletonPlayer {
 public:
  /// Settings are filled in before it wakes up (by a scene file or by code).
  SkeletonAnimation() = default;
};

}  // namespace pf
