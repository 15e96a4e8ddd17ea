/*
 * Walks the registered skeletons and then the animators once per Animate call. Components join the
 * end of a pointer list; leaving nulls the slot and counts a hole, so indexes hold while callbacks
 * run, and Compact closes the holes after the walk, or at once outside it. The lists own nothing,
 * so a component has to leave before it dies.
 */
#include "engine/anim/animation_system.h"

#include "engine/core/assert.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_player.h"
#include "engine/platform/paths.h"
#include "engine/time/engine.h"

namespace pf {

AnimationSystem::AnimationSystem(Engine&) : library_(Paths::AssetsDir() / "art" / "anim") {}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::Of(Engine& engine) {
  AnimationSystem* system = engine.GetSystem<AnimationSystem>();
  PF_ASSERT(system != nullptr,
            "AnimationSystem::Of: this engine has no animation system; add one when the engine is set up");
  return *system;
}

void AnimationSystem::Animate(float deltaTime, float unscaledDeltaTime) {
  walking_ = true;
  // Fixing the count first leaves a skeleton enabled by a callback for the next frame, and
  // indexing survives the vector growing under the loop. The animator count is read only after the
  // skeletons ran, so an animator enabled by a skeleton still advances this frame.
  const std::size_t skeletonCount = skeletons_.size();
  for (std::size_t i = 0; i < skeletonCount; ++i)
    if (SkeletonPlayer* s = skeletons_[i]) s->Update(s->unscaledTime ? unscaledDeltaTime : deltaTime);
  const std::size_t animatorCount = animators_.size();
  for (std::size_t i = 0; i < animatorCount; ++i)
    if (Animator* a = animators_[i]) a->Update(a->unscaledTime ? unscaledDeltaTime : deltaTime);
  walking_ = false;
  Compact(skeletons_, skeletonHoles_);
  Compact(animators_, animatorHoles_);
}

template <typename T>
void AnimationSystem::Compact(std::vector<T*>& list, std::size_t& holes) {
  if (holes == 0) return;
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  holes = 0;
}

void AnimationSystem::Register(SkeletonPlayer& skeleton) { skeletons_.push_back(&skeleton); }

void AnimationSystem::Unregister(SkeletonPlayer& skeleton) {
  auto it = std::find(skeletons_.begin(), skeletons_.end(), &skeleton);
  if (it == skeletons_.end()) return;
  *it = nullptr;
  ++skeletonHoles_;
  if (!walking_) Compact(skeletons_, skeletonHoles_);
}

void AnimationSystem::Register(Animator& animator) { animators_.push_back(&animator); }

void AnimationSystem::Unregister(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  *it = nullptr;
  ++animatorHoles_;
  if (!walking_) Compact(animators_, animatorHoles_);
}

// Holes are subtracted because the lists still contain them during a walk.
std::size_t AnimationSystem::activeCount() const {
  return skeletons_.size() - skeletonHoles_ + animators_.size() - animatorHoles_;
}

}  // namespace pf
