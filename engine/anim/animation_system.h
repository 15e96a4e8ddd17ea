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
  /// Skeletons and animators must be gone first (the engine destroys objects before systems).
  ~AnimationSystem() override;

  /// The engine's animation system. Asserts when the engine has none (the game's runtime
  /// set-up adds one; a test adds its own with AddSystem).
  static AnimationSystem& Of(Engine& engine);

  /// The figures and controllers of this engine.
  AnimationLibrary& library() { return library_; }

  /// Advances skeletons and animators enabled when the walk starts, in the order they
  /// were enabled; each takes the scaled or the real frame time as it is set to.
  void Animate(float deltaTime, float unscaledDeltaTime) override;

  /// Adds a skeleton to the walk (its OnEnable calls this).
  void Register(SkeletonPlayer& skeleton);
  /// Takes a skeleton out of the walk (its OnDisable calls this); safe during the walk.
  void Unregister(SkeletonPlayer& skeleton);
  /// Adds an animator to the walk (its OnEnable calls this).
  void Register(Animator& animator);
  /// Takes an animator out of the walk (its OnDisable calls this); safe during the walk.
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
