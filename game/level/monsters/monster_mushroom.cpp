#include "game/level/monsters/monster_mushroom.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/figure_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/monsters/monster_die_jump.h"
#include "game/level/monsters/monster_hold.h"
#include "game/level/monsters/monster_patrol.h"

namespace pinfall {

namespace {

// The rock ball that flattens a mushroom rests on its cap, a unit above its feet.
constexpr pf::Vec2 kRockCheckOffset{0, 1.0f};
constexpr pf::Vec2 kRockCheckSize{0.7f, 0.5f};

}  // namespace

void MonsterMushroom::OnCreate() { parts_ = monster::GatherParts(gameObject(), skeletonAnimation); }

void MonsterMushroom::OnFixedUpdate() {
  // PatrolStep writes the horizontal velocity, so running it here would push a held body out of
  // its carrier or give a die-jump a sideways walk.
  if (IsDie || isLock) return;
  if (pf::Rigidbody2D* body = parts_.body.Get())
    monster::PatrolStep(transform(), *body, SpeedMove, DistanceHit, LayerGround);
}

void MonsterMushroom::OnTriggerBegin(pf::Collider2D& other) {
  if (IsDie) return;
  monster::MeetHazard(other.gameObject(), engine(), transform().position(), hits_,
                      {[this] { MonsterDieJump(); }, [this] { BurnUp(); }, [this] { CrushedTest(); }});
}

// A stomp or a coin box may still reach a mushroom that is already dying (its stand
// burning, its trigger not yet off); it dies once.
void MonsterMushroom::MonsterDieJump() {
  if (IsDie) return;
  monster::PlayDieSound();
  IsDie = true;
  // The trigger outlives the hop's start by kTriggerOffDelay, 0.2 seconds, while IsDie already
  // makes OnTriggerBegin ignore what it meets.
  StartRoutine(TriggerOffRoutine());
  LetTheHeroPass();
  monster::DieJump(parts_, Die2);
}

// The hero bounces off through the hopping body while its trigger is still on. Meeting it
// again would be judged afresh: a second stomp pays twice, and a touch that finds the body
// above the hero's feet kills the hero. A dead mushroom has nothing more to say to it.
void MonsterMushroom::LetTheHeroPass() {
  pf::Collider2D* trigger = parts_.trigger.Get();
  const HeroController* hero = HeroController::Instance.Get();
  const pf::Rigidbody2D* heroBody = hero ? hero->heroRigidbody.Get() : nullptr;
  if (!trigger || !heroBody) return;
  // The hero's body may have several colliders, so each is paired with the trigger. Ignoring pairs
  // leaves the trigger working for everything else until TriggerOffRoutine disables it.
  for (pf::Collider2D* heroCollider : heroBody->attachedColliders())
    pf::Physics2D::IgnoreCollision(*trigger, *heroCollider);
}

pf::Routine MonsterMushroom::TriggerOffRoutine() {
  co_await pf::Wait(kTriggerOffDelay);
  if (pf::Collider2D* trigger = parts_.trigger.Get()) trigger->SetEnabled(false);
}

void MonsterMushroom::BurnUp() {
  // Set before the burning starts, so no patrol step can restore the speed that Burn takes away.
  IsDie = true;
  monster::Burn(parts_, Burn, gameObject());
}

void MonsterMushroom::CrushedTest() {
  // With zero distance and direction the cast tests one place instead of sweeping. For a mushroom
  // at (3, 2) the box is centred on (3, 3). A ball touching it elsewhere, such as at its feet,
  // finds nothing here and the mushroom lives on.
  const pf::RaycastHit2D hit =
      BoxCast2D(transform().position() + kRockCheckOffset, kRockCheckSize, 0, {0, 0}, 0, LayerRockBall);
  if (!monster::IsRockBall(hit)) return;
  IsDie = true;
  monster::Flatten(parts_, Die, gameObject());
}

pf::RaycastHit2D MonsterMushroom::BoxCast2D(pf::Vec2 origin, pf::Vec2 size, float angle, pf::Vec2 direction,
                                            float distance, pf::LayerMask mask) {
  return pf::Physics2D::BoxCast(origin, size, angle, direction, distance, mask);
}

void MonsterMushroom::LockObject() {
  monster::PlayLoop(parts_, Idle);
  monster::Hold(parts_);
  isLock = true;
}

void MonsterMushroom::UnLockObject() {
  monster::Release(parts_, transform());
  // Dropping the earlier wait makes the newest release count: released at 0 and again at 0.3
  // seconds, it walks at 0.8, not at 0.5.
  StopRoutine(unlockRoutine_);
  unlockRoutine_ = StartRoutine(UnlockRoutine());
}

pf::Routine MonsterMushroom::UnlockRoutine() {
  co_await pf::Wait(kUnlockDelay);
  // The colliders are back during the wait, so a hazard may have killed it meanwhile. Playing Walk
  // then would replace the death animation.
  if (IsDie) co_return;
  monster::PlayLoop(parts_, Walk);
  isLock = false;
}

// Unlike LockObject, this leaves body type, velocity and colliders as they are, so gravity and
// contacts go on while the patrol pauses.
void MonsterMushroom::BoxingAttack() {
  isLock = true;
  StartRoutine(BoxingRoutine());
}

pf::Routine MonsterMushroom::BoxingRoutine() {
  co_await pf::Wait(kBoxingSeconds);
  isLock = false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MonsterMushroom) {
  using pinfall::MonsterMushroom;
  return pf::Describe<MonsterMushroom>("MonsterMushroom")
      .Inherits<pinfall::MonsterBase>()
      .Field("skeletonAnimation", &MonsterMushroom::skeletonAnimation)
      .Field("Walk", &MonsterMushroom::Walk)
      .Field("Idle", &MonsterMushroom::Idle)
      .Field("Burn", &MonsterMushroom::Burn)
      .Field("Die", &MonsterMushroom::Die)
      .Field("Die2", &MonsterMushroom::Die2)
      .Field("SpeedMove", &MonsterMushroom::SpeedMove)
      .Field("DistanceHit", &MonsterMushroom::DistanceHit)
      .Field("IsDie", &MonsterMushroom::IsDie)
      .Field("isLock", &MonsterMushroom::isLock)
      .Field("LayerGround", &MonsterMushroom::LayerGround)
      .Field("LayerRockBall", &MonsterMushroom::LayerRockBall)
      .Operation("MonsterDieJump", &MonsterMushroom::MonsterDieJump)
      .Operation("LockObject", &MonsterMushroom::LockObject)
      .Operation("UnLockObject", &MonsterMushroom::UnLockObject)
      .Operation("BoxingAttack", &MonsterMushroom::BoxingAttack);
}
