#include "game/level/monsters/monster_turtle_mummy.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/monsters/monster_die_jump.h"
#include "game/level/monsters/monster_hold.h"
#include "game/level/monsters/monster_patrol.h"

namespace pinfall {

namespace {

// The sense is a thin band at the mummy's waist reaching 15 units either way: a hero on
// the same floor is sensed, one on a ledge above or a floor below is not.
constexpr pf::Vec2 kSenseOffset{0, 0.5f};
constexpr pf::Vec2 kSenseSize{30.0f, 0.5f};
// The mummy turns to the right only once the hero is clearly past it, to the left a
// little sooner; in between it holds still.
constexpr float kTurnRight = 0.2f;
constexpr float kTurnLeft = 0.1f;
// A rock ball that kills a mummy lies on its head, a unit above its feet.
constexpr float kRockCheckHeight = 1.0f;
constexpr float kRockCheckThickness = 0.5f;

}  // namespace

void MonsterTurtleMummy::OnCreate() { parts_ = monster::GatherParts(gameObject(), skeletonAnimation); }

void MonsterTurtleMummy::OnStart() { monster::PlayLoop(parts_, isIdle ? idle : walk); }

void MonsterTurtleMummy::OnFixedUpdate() {
  if (IsDie || isPipe || isLock) return;
  const pf::RaycastHit2D sensed = BoxCast2D(transform().position() + kSenseOffset, kSenseSize, 0, {0, 0}, 0, LayerHero);
  if (sensed) {
    const HeroController* hero = HeroController::Instance.Get();
    if (hero && hero->IsLock) return;
    isIdle = false;
    if (!isRun) {
      isRun = true;
      isWalk = false;
      monster::PlayLoop(parts_, run);
    }
  }
  if (isIdle) return;
  if (sensed) {
    Chase(sensed);
    return;
  }
  if (!isWalk) {
    isWalk = true;
    isRun = false;
    monster::PlayLoop(parts_, walk);
  }
  if (pf::Rigidbody2D* body = parts_.body.Get())
    monster::PatrolStep(transform(), *body, SpeedMove, DistanHit, LayerGround);
}

// Faces what it sensed and runs at it; something too close ahead to turn for leaves it be.
void MonsterTurtleMummy::Chase(const pf::RaycastHit2D& sensed) {
  const float x = transform().position().x;
  const float targetX = sensed.transform ? sensed.transform->position().x : sensed.point.x;
  pf::Vec2 scale;
  if (targetX >= x + kTurnRight) scale = {1, 1};
  else if (targetX <= x - kTurnLeft) scale = {-1, 1};
  else return;
  transform().SetLocalScale(scale);
  if (pf::Rigidbody2D* body = parts_.body.Get())
    body->SetVelocity({scale.x * SpeedMove * kRunFactor, body->velocity().y});
}

void MonsterTurtleMummy::OnTriggerBegin(pf::Collider2D& other) {
  if (IsDie) return;
  // A mummy does not burn: fire kills it like a trap.
  monster::MeetHazard(other.gameObject(), engine(), transform().position(), hits_,
                      {[this] { MonsterDie(); }, nullptr, [this] { RockTest(); }});
}

void MonsterTurtleMummy::RockTest() {
  const pf::Collider2D* trigger = parts_.trigger.Get();
  if (!trigger) return;
  const float s = transform().localScale().x;
  const pf::Vec2 position = transform().position();
  const pf::Vec2 centre{position.x + trigger->offset().x * s, position.y + kRockCheckHeight};
  const float width = trigger->bounds().size.x;
  const pf::RaycastHit2D hit = BoxCast2D(centre, {width, kRockCheckThickness}, 0, {0, 0}, 0, LayerRockBall);
  if (!monster::IsRockBall(hit)) return;
  IsDie = true;
  MonsterDie();
}

void MonsterTurtleMummy::MonsterDie() {
  monster::PlayDieSound();
  IsDie = true;
  StopRoutine(dieRoutine_);
  dieRoutine_ = StartRoutine(DieRoutine());
  monster::DieJump(parts_, Die);
}

pf::Routine MonsterTurtleMummy::DieRoutine() {
  co_await pf::Wait(monster::kDieJumpTriggerDelay);
  if (pf::Collider2D* trigger = parts_.trigger.Get()) trigger->SetEnabled(false);
}

pf::RaycastHit2D MonsterTurtleMummy::BoxCast2D(pf::Vec2 origin, pf::Vec2 size, float angle, pf::Vec2 direction,
                                               float distance, pf::LayerMask mask) {
  return pf::Physics2D::BoxCast(origin, size, angle, direction, distance, mask);
}

// The hold plays idle over whatever was playing, so neither run nor walk is any longer:
// after the release the step puts the right one back on.
void MonsterTurtleMummy::LockObject() {
  monster::PlayLoop(parts_, idle);
  isRun = isWalk = false;
  monster::Hold(parts_);
  isLock = true;
}

void MonsterTurtleMummy::UnLockObject() {
  monster::Release(parts_, transform());
  isLock = false;
}

void MonsterTurtleMummy::BoxingAttack() {
  isLock = true;
  StartRoutine(BoxingRoutine());
}

void MonsterTurtleMummy::SetForce() { BoxingAttack(); }

pf::Routine MonsterTurtleMummy::BoxingRoutine() {
  co_await pf::Wait(kBoxingSeconds);
  isLock = false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MonsterTurtleMummy) {
  using pinfall::MonsterTurtleMummy;
  return pf::Describe<MonsterTurtleMummy>("MonsterTurtleMummy")
      .Inherits<pinfall::LockedObject>()
      .Field("skeletonAnimation", &MonsterTurtleMummy::skeletonAnimation)
      .Field("idle", &MonsterTurtleMummy::idle)
      .Field("walk", &MonsterTurtleMummy::walk)
      .Field("run", &MonsterTurtleMummy::run)
      .Field("Die", &MonsterTurtleMummy::Die)
      .Field("DistanHit", &MonsterTurtleMummy::DistanHit)
      .Field("SpeedMove", &MonsterTurtleMummy::SpeedMove)
      .Field("LayerHero", &MonsterTurtleMummy::LayerHero)
      .Field("LayerGround", &MonsterTurtleMummy::LayerGround)
      .Field("LayerRockBall", &MonsterTurtleMummy::LayerRockBall)
      .Field("isIdle", &MonsterTurtleMummy::isIdle)
      .Field("isLock", &MonsterTurtleMummy::isLock)
      .Field("isPipe", &MonsterTurtleMummy::isPipe)
      .Field("IsDie", &MonsterTurtleMummy::IsDie)
      .Field("isRun", &MonsterTurtleMummy::isRun)
      .Field("isWalk", &MonsterTurtleMummy::isWalk)
      .Operation("MonsterDie", &MonsterTurtleMummy::MonsterDie)
      .Operation("LockObject", &MonsterTurtleMummy::LockObject)
      .Operation("UnLockObject", &MonsterTurtleMummy::UnLockObject)
      .Operation("BoxingAttack", &MonsterTurtleMummy::BoxingAttack)
      .Operation("SetForce", &MonsterTurtleMummy::SetForce);
}
