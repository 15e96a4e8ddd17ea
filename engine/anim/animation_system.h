// AnimationSystem: advances every enabled skeleton and animator once per frame, in step 4
// of the frame loop (after routines and timers, before OnLateUpdate), and owns the
// animation library they read. Skeletons and animators find it through Of(engine), which
// creates it on first use, so nothing has to be installed by hand.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/time/engine_system.h"

namespace pf {

class Engine;
class SkeletonPlayer;
class Animator;

/// The engine system behind SkeletonAnimation, SkeletonGraphic and Animator.
class AnimationSystem final : public EngineSystem {
 public:
  /// Reads its data from Paths::AssetsDir() / "art/anim".
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;

  /// The engine's animation system, created and added on first use.
  static AnimationSystem& Of(Engine& engine);

  AnimationLibrary& library() { return library_; }

  /// Advances skeletons and animators enabled when the walk starts, in the order they
  /// were enabled; each takes the scaled or the real frame time as it is set to.
  void Animate(float deltaTime, float unscaledDeltaTime) override;

  /// Called by the components as they are enabled and disabled.
  void Register(SkeletonPlayer& skeleton);
  void Unregister(SkeletonPlayer& skeleton);
  void Register(Animator& animator);
  void Unregister(Animator& animator);

  /// Number of skeletons and animators being advanced (for tests and benchmarks).
  std::size_t activeCount() const;

 private:
  template <typename T>
  static void Compact(std::vector<T*>& list, std::size_t& holes);

  AnimationLibrary library_;
  // Disabled entries leave null holes, closed after the walk, so a callback that
  // disables or enables a component never disturbs the walk in progress.
  std::vector<SkeletonPlayer*> skeletons_;
  std::vector<Animator*> animators_;
  std::size_t skeletonHoles_ = 0;
  std::size_t animatorHoles_ = 0;
  bool walking_ = false;
};

}  // namespace pf
