#include "game/level/monsters/monster_turtle.h"

#include "engine/anim/figure_data.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/hero/hero_controller.h"
#include "game/level/monsters/monster_die_jump.h"
#include "game/level/monsters/monster_hold.h"
#include "game/level/monsters/monster_patrol.h"

namespace pinfall {

namespace {

// Within this much of the hero's x the turtle keeps its facing, so it does not flicker
// round while the hero stands over it.
constexpr float kFacingDeadBand = 0.2f;
// The hammer leaves the raised hand, ahead of the turtle and a unit up, arcing forward
// and spinning over the top towards the side it faces.
constexpr pf::Vec2 kHammerHand{0.6f, 1.0f};
constexpr pf::Vec2 kHammerThrow{2.0f, 3.5f};
constexpr float kHammerSpin = -10.0f;
// The rock ball that flattens a turtle rests on its shell, a unit above its feet.
constexpr pf::Vec2 kRockCheckOffset{0, 1.0f};
constexpr pf::Vec2 kRockCheckSize{0.7f, 0.5f};

}  // namespace

void MonsterTurtle::OnCreate() { parts_ = monster::GatherParts(gameObject(), skeletonAnimation); }

void MonsterTurtle::OnStart() {
  pf::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  listened_ = skeleton;
  eventListener_ = skeleton->AddEventListener(
      [self = pf::Ref<MonsterTurtle>(this)](pf::TrackEntry, const pf::AnimationEvent& event) {
        if (MonsterTurtle* turtle = self.Get()) turtle->OnAnimationEvent(event);
      });
}

void MonsterTurtle::OnDestroy() {
  if (pf::SkeletonAnimation* skeleton = listened_.Get()) skeleton->RemoveListener(eventListener_);
}

void MonsterTurtle::OnFixedUpdate() {
  if (IsDie || isLock) return;
  const HeroController* hero = HeroController::Instance.Get();
  const pf::Vec2 position = transform().position();
  const bool inReach = hero && pf::Vec2::Distance(hero->transform().position(), position) <= DistanceAttack;
  if (!inReach) {
    if (isAttack) {
      isAttack = false;
      monster::PlayLoop(parts_, Walk);
    }
    if (pf::Rigidbody2D* body = parts_.body.Get())
      monster::PatrolStep(transform(), *body, SpeedMove, DistanceHit, LayerGround);
    return;
  }
  // An attacking turtle stands its ground: its body keeps what the last patrol step gave
  // it and friction does the stopping.
  FaceTowards(hero->transform().position().x);
  if (!isAttack) {
    isAttack = true;
    monster::PlayLoop(parts_, Attack);
  }
}

void MonsterTurtle::FaceTowards(float heroX) {
  const float x = transform().position().x;
  pf::Vec2 scale = transform().localScale();
  if (heroX >= x + kFacingDeadBand) scale.x = 1;
  else if (heroX <= x - kFacingDeadBand) scale.x = -1;
  else return;
  transform().SetLocalScale(scale);
}

void MonsterTurtle::OnAnimationEvent(const pf::AnimationEvent& event) {
  if (event.name == Hit) ThrowHammer();
}

void MonsterTurtle::ThrowHammer() {
  pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>();
  if (!pool) return;
  const GameManager* manager = GameManager::Instance.Get();
  const float s = transform().localScale().x;
  const pf::Vec2 hand = transform().position() + pf::Vec2{s * kHammerHand.x, kHammerHand.y};
  pf::GameObject* hammer = pool->Spawn(manager ? manager->HammerMonster : kHammerTemplate, hand);
  if (!hammer) return;
  hammer->transform().SetLocalScale({-s, 1});
  if (pf::Rigidbody2D* body = hammer->GetComponent<pf::Rigidbody2D>()) {
    body->SetVelocity({s * kHammerThrow.x, kHammerThrow.y});
    // A pooled hammer comes back still spinning from its last throw; every throw starts
    // from rest so they all turn alike.
    body->SetAngularVelocity(0);
    body->AddTorque(s * kHammerSpin, pf::ForceMode2D::Impulse);
  }
  pool->Return(*hammer, kHammerSeconds);
}

void MonsterTurtle::OnTriggerBegin(pf::Collider2D& other) {
  if (IsDie) return;
  monster::MeetHazard(other.gameObject(), engine(), transform().position(), hits_,
                      {[this] { MonsterDieJump(); }, [this] { BurnUp(); }, [this] { CrushedTest(); }});
}

void MonsterTurtle::MonsterDieJump() {
  if (IsDie) return;
  monster::PlayDieSound();
  IsDie = true;
  StartRoutine(TriggerOffRoutine());
  monster::DieJump(parts_, Die);
}

pf::Routine MonsterTurtle::TriggerOffRoutine() {
  co_await pf::Wait(monster::kDieJumpTriggerDelay);
  if (pf::Collider2D* trigger = parts_.trigger.Get()) trigger->SetEnabled(false);
}

// Unlike the mushroom, a burning turtle cannot be stood on: its shell goes at once.
void MonsterTurtle::BurnUp() {
  IsDie = true;
  monster::Burn(parts_, Burn, gameObject());
  if (pf::Collider2D* stand = parts_.stand.Get()) stand->SetEnabled(false);
}

void MonsterTurtle::CrushedTest() {
  const pf::RaycastHit2D hit =
      BoxCast2D(transform().position() + kRockCheckOffset, kRockCheckSize, 0, {0, 0}, 0, LayerRockBall);
  if (!monster::IsRockBall(hit)) return;
  IsDie = true;
  monster::Flatten(parts_, Die, gameObject());
}

pf::RaycastHit2D MonsterTurtle::BoxCast2D(pf::Vec2 origin, pf::Vec2 size, float angle, pf::Vec2 direction,
                                          float distance, pf::LayerMask mask) {
  return pf::Physics2D::BoxCast(origin, size, angle, direction, distance, mask);
}

// The hold plays Idle over the attack, so the attack is over too: a turtle released
// beside the hero starts it afresh instead of standing there without throwing.
void MonsterTurtle::LockObject() {
  monster::PlayLoop(parts_, Idle);
  isAttack = false;
  monster::Hold(parts_);
  isLock = true;
}

void MonsterTurtle::UnLockObject() {
  monster::Release(parts_, transform());
  StopRoutine(unlockRoutine_);
  unlockRoutine_ = StartRoutine(UnlockRoutine());
}

pf::Routine MonsterTurtle::UnlockRoutine() {
  co_await pf::Wait(kUnlockDelay);
  if (IsDie) co_return;
  monster::PlayLoop(parts_, Walk);
  isLock = false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MonsterTurtle) {
  using pinfall::MonsterTurtle;
  return pf::Describe<MonsterTurtle>("MonsterTurtle")
      .Inherits<pinfall::LockedObject>()
      .Field("skeletonAnimation", &MonsterTurtle::skeletonAnimation)
      .Field("Walk", &MonsterTurtle::Walk)
      .Field("Idle", &MonsterTurtle::Idle)
      .Field("Burn", &MonsterTurtle::Burn)
      .Field("Die", &MonsterTurtle::Die)
      .Field("Attack", &MonsterTurtle::Attack)
      .Field("Hit", &MonsterTurtle::Hit)
      .Field("SpeedMove", &MonsterTurtle::SpeedMove)
      .Field("DistanceHit", &MonsterTurtle::DistanceHit)
      .Field("DistanceAttack", &MonsterTurtle::DistanceAttack)
      .Field("IsDie", &MonsterTurtle::IsDie)
      .Field("isLock", &MonsterTurtle::isLock)
      .Field("isAttack", &MonsterTurtle::isAttack)
      .Field("LayerGround", &MonsterTurtle::LayerGround)
      .Field("LayerRockBall", &MonsterTurtle::LayerRockBall)
      .Operation("MonsterDieJump", &MonsterTurtle::MonsterDieJump)
      .Operation("LockObject", &MonsterTurtle::LockObject)
      .Operation("UnLockObject", &MonsterTurtle::UnLockObject);
}
