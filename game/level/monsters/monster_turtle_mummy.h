// MonsterTurtleMummy: the mummy that hunts the hero along its own height band. It senses
// the hero anywhere within 15 units to either side at its waist height; then it runs after
// the hero at one and a half times its walking speed, and once it has sensed the hero it
// never stands idle again. Out of sense it patrols between walls, or stands idle until
// the first sensing when the level sets isIdle. A locked hero (inside a pipe, say) is not
// hunted. The hero cannot stomp it and dies touching it. Lava, traps, fire and a rock ball
// on top make it die-jump out of the level. Bubbles and claws may carry it, and level
// wiring may stun it for three seconds.
//
// Its object carries the trigger that meets hazards and the hero; its first child carries
// the solid part others stand on. Both are found when it is created.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/ref.h"
#include "game/hero/locked_object.h"
#include "game/level/monsters/monster_reactions.h"

namespace pf {
class SkeletonAnimation;
}

namespace pinfall {

/// The mummy that runs after a hero on its height band.
class MonsterTurtleMummy final : public LockedObject {
 public:
  /// Running is this many times SpeedMove.
  static constexpr float kRunFactor = 1.5f;
  /// Seconds a BoxingAttack or SetForce holds it.
  static constexpr float kBoxingSeconds = 3.0f;

  /// The mummy's skeleton (editor-set; its own or a child's when left empty).
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// Animation names (editor-set).
  std::string idle;
  std::string walk;
  std::string run;
  std::string Die;
  /// Reach of the forward wall probe, times the facing scale.
  float DistanHit = 0.5f;
  /// Walking speed, units per second.
  float SpeedMove = 1.0f;
  /// Layers on which the hero is sensed (editor-set).
  pf::LayerMask LayerHero;
  /// What counts as a wall for the probe (editor-set).
  pf::LayerMask LayerGround;
  /// Layers searched for a rock ball on top (editor-set).
  pf::LayerMask LayerRockBall;
  /// Stands still until it first senses the hero; also picks the first animation (editor-set).
  bool isIdle = false;
  /// Held: the step does nothing.
  bool isLock = false;
  /// While set the step does nothing (level data may set it).
  bool isPipe = false;
  /// Dead: every step and contact is ignored.
  bool IsDie = false;
  /// Which of run and walk is playing.
  bool isRun = false;
  bool isWalk = false;

  /// The cry, then the hop out of the level playing Die.
  void MonsterDie();
  void LockObject() override;
  void UnLockObject() override;
  /// Holds the mummy where physics leaves it for three seconds (level wiring).
  void BoxingAttack();
  /// The same three-second hold, under the name other wiring uses.
  void SetForce();
  /// The physics box cast; its hit is returned as the query gave it.
  pf::RaycastHit2D BoxCast2D(pf::Vec2 origin, pf::Vec2 size, float angle, pf::Vec2 direction, float distance,
                             pf::LayerMask mask);

  /// The parts it found when created.
  const monster::MonsterParts& parts() const { return parts_; }

  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void Chase(const pf::RaycastHit2D& sensed);
  void RockTest();
  pf::Routine DieRoutine();
  pf::Routine BoxingRoutine();

  monster::MonsterParts parts_;
  pf::RoutineHandle dieRoutine_;
  std::vector<pf::RaycastHit2D> hits_;  // reused by the smoke ray
};

}  // namespace pinfall
