// MonsterTurtle: the hammer-throwing turtle. It patrols between walls like the mushroom;
// once the hero comes within DistanceAttack it stops turning, faces the hero and plays its
// attack, throwing one hammer at each Hit event of that animation. The hero cannot stomp
// it (it is no MonsterBase) and dies touching it or its hammers. Lava and traps make it
// die-jump out of the level, fire burns it (its stand goes at once, so nothing rests on a
// burning turtle), a rock ball on top flattens it. Bubbles and claws may carry it.
//
// Its object carries the trigger that meets hazards and the hero; its first child carries
// the solid part others stand on. Both are found when it is created.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/ref.h"
#include "game/hero/locked_object.h"
#include "game/level/monsters/monster_reactions.h"

namespace pf {
class SkeletonAnimation;
struct AnimationEvent;
}  // namespace pf

namespace pinfall {

/// The patrolling turtle that throws hammers at a nearby hero.
class MonsterTurtle final : public LockedObject {
 public:
  /// Seconds a release waits before the turtle walks again.
  static constexpr float kUnlockDelay = 0.5f;
  /// Seconds a thrown hammer flies before it goes back to the pool.
  static constexpr float kHammerSeconds = 2.0f;
  /// The thrown hammer when no GameManager names one (tests, tools).
  static constexpr const char* kHammerTemplate = "Monsters/HammerMonster";

  /// The turtle's skeleton (editor-set; its own or a child's when left empty).
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// Animation names: patrol, held, burnt, death (crushed and die-jump), attack (editor-set).
  std::string Walk;
  std::string Idle;
  std::string Burn;
  std::string Die;
  std::string Attack;
  /// The event of the attack animation that throws a hammer (editor-set).
  std::string Hit;
  /// Patrol speed, units per second, times the facing scale (editor-set).
  float SpeedMove = 0;
  /// Reach of the forward wall probe, times the facing scale.
  float DistanceHit = 0.5f;
  /// Distance to the hero at or under which the turtle attacks.
  float DistanceAttack = 5.0f;
  /// Dead: every step and contact is ignored.
  bool IsDie = false;
  /// Held: the step does nothing.
  bool isLock = false;
  /// The attack animation is playing.
  bool isAttack = false;
  /// What counts as a wall for the probe (editor-set).
  pf::LayerMask LayerGround;
  /// Layers searched for a rock ball on top (editor-set).
  pf::LayerMask LayerRockBall;

  /// Lava and traps: the cry, then the hop out of the level playing Die.
  void MonsterDieJump();
  void LockObject() override;
  void UnLockObject() override;
  /// The physics box cast; its hit is returned as the query gave it.
  pf::RaycastHit2D BoxCast2D(pf::Vec2 origin, pf::Vec2 size, float angle, pf::Vec2 direction, float distance,
                             pf::LayerMask mask);

  /// The parts it found when created.
  const monster::MonsterParts& parts() const { return parts_; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFixedUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void OnAnimationEvent(const pf::AnimationEvent& event);
  void ThrowHammer();
  void FaceTowards(float heroX);
  void BurnUp();
  void CrushedTest();
  pf::Routine TriggerOffRoutine();
  pf::Routine UnlockRoutine();

  monster::MonsterParts parts_;
  pf::Ref<pf::SkeletonAnimation> listened_;  // the skeleton whose events we hear
  std::uint32_t eventListener_ = 0;
  pf::RoutineHandle unlockRoutine_;
  std::vector<pf::RaycastHit2D> hits_;  // reused by the smoke ray
};

}  // namespace pinfall
