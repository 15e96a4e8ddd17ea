// MonsterMushroom: the walking mushroom. It patrols between walls and kills the hero on
// touch, unless the hero lands on it: it is the one monster that can be stomped (and
// knocked off a coin box). Lava and traps make it hop to its death and fall out of the
// level; fire burns it; a rock ball landing on top flattens it. Bubbles and claws may
// carry it, and a level may stun it for a moment (BoxingAttack).
//
// Its object carries the trigger that meets hazards and the hero; its first child carries
// the solid part others stand on. Both are found when it is created.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/ref.h"
#include "game/level/monsters/monster_base.h"
#include "game/level/monsters/monster_die_jump.h"
#include "game/level/monsters/monster_reactions.h"

namespace pf {
class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The patrolling, stompable mushroom.
class MonsterMushroom final : public MonsterBase {
 public:
  /// Seconds after a die-jump before the trigger goes too, so the stomp that killed it
  /// has finished with it.
  static constexpr float kTriggerOffDelay = monster::kDieJumpTriggerDelay;
  /// Seconds a release waits before the mushroom walks again.
  static constexpr float kUnlockDelay = 0.5f;
  /// Seconds a BoxingAttack holds it.
  static constexpr float kBoxingSeconds = 3.0f;
  /// Sorting order of a dying mushroom, in front of the level it falls through.
  static constexpr int kDyingOrder = monster::kDyingOrder;

  /// The monster's skeleton (editor-set; its own or a child's when left empty).
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// Animation names: patrol, held, burnt, crushed, die-jump (editor-set).
  std::string Walk;
  std::string Idle;
  std::string Burn;
  std::string Die;
  std::string Die2;
  /// Patrol speed, units per second, times the facing scale (editor-set).
  float SpeedMove = 0;
  /// Reach of the forward wall probe, times the facing scale.
  float DistanceHit = 0.5f;
  /// Dead: every step and contact is ignored.
  bool IsDie = false;
  /// Held: the patrol step does nothing.
  bool isLock = false;
  /// What counts as a wall for the probe (editor-set).
  pf::LayerMask LayerGround;
  /// Layers searched for a rock ball on top (editor-set).
  pf::LayerMask LayerRockBall;

  void MonsterDieJump() override;
  void LockObject() override;
  void UnLockObject() override;
  /// Holds the monster where physics leaves it for three seconds.
  void BoxingAttack();
  /// The physics box cast; its hit is returned as the query gave it.
  pf::RaycastHit2D BoxCast2D(pf::Vec2 origin, pf::Vec2 size, float angle, pf::Vec2 direction, float distance,
                             pf::LayerMask mask);

  /// The parts it found when created.
  const monster::MonsterParts& parts() const { return parts_; }

  void OnCreate() override;
  void OnFixedUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void LetTheHeroPass();
  void BurnUp();
  void CrushedTest();
  pf::Routine TriggerOffRoutine();
  pf::Routine UnlockRoutine();
  pf::Routine BoxingRoutine();

  monster::MonsterParts parts_;
  pf::RoutineHandle unlockRoutine_;
  std::vector<pf::RaycastHit2D> hits_;  // reused by the smoke ray
};

}  // namespace pinfall
