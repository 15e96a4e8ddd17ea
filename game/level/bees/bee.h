// Bee: one member of a hive (BeeGroup). It hovers and buzzes where the level put it; the
// hive sends it darting at the hero and home again, and away and back when the hive is
// scared off. Its own operations only change its animation and its buzz; the dart and
// the flight home are the two that move it, besides the wind of a fan it hovers in.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/level/wind/wind_drift.h"

namespace pf {
class AudioSource;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// A hive bee.
class Bee final : public pf::Behaviour {
 public:
  /// Seconds of the flight home after a sting.
  static constexpr float kFlyHomeSeconds = 1.0f;
  /// Seconds a scared bee stays away before it comes back by itself.
  static constexpr float kAwaySeconds = 9.0f;

  /// The bee's figure (editor-set; its own or a child's when left empty). Its object's
  /// horizontal scale is the facing: the picture faces left at 1.
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// Animation names: hovering, flying away, flying back (editor-set).
  std::string anim_idle, anim_fly_leave, anim_fly_comeback;
  /// Seconds of the dart at the hero.
  float beeFlyToHeroTime = 0.5f;
  /// Where the bee flies home to: its place when created, then where each dart started.
  pf::Vec2 defaultPoss;

  /// Darts at `target` (world position) facing the hero; the buzz stops on arrival.
  void FlyToHero(pf::Vec2 target);
  /// Flies back to defaultPoss; the buzz stops on arrival.
  void FlyToStartPoss();
  /// Leaves (the away animation, no buzz) and comes back by itself after kAwaySeconds; a
  /// bee already away stays away and counts its time from now.
  void FlyOut();
  /// Leaves for good, until FlyComeback.
  void FlyOutNoneComeBack();
  /// The coming-back animation, then hovering, buzzing again.
  void FlyComeback();
  /// Hovering and buzzing after whatever plays now.
  void PlayIdle();

  void OnCreate() override;
  void OnStart() override;
  /// A hovering bee drifts with the wind it is in; a bee in flight keeps its course.
  void OnFixedUpdate() override;

 private:
  pf::Routine ComeBackLater();
  void StartBuzz();
  void StopBuzz();
  void FaceTheHero();
  pf::SkeletonAnimation* Skeleton() const { return skeletonAnimation.Get(); }

  pf::Ref<pf::AudioSource> buzz_;
  pf::Tween flight_;
  pf::RoutineHandle comeBack_;
  bool away_ = false;
  WindDrift wind_;
};

}  // namespace pinfall
