/*
 * Runs the spider from trigger contacts and one outside call, with IsLocked as the gate for both.
 * A bite and a caught leaves ball each set it, and nothing here clears it, so whichever comes
 * first is the last contact handled. The catch is a chain in which each step starts when the one
 * before completes: the attack animation, the climb, then swapping the ball for its picture.
 */
#include "game/level/monsters/monster_spider.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void MonsterSpider::OnCreate() {
  // Taken before any release can move the spider, since ClimbBack needs this height later.
  StartPoss = transform().position();
  if (!rigidbody2D) rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
  if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponentInChildren<pf::SkeletonAnimation>(true);
}

void MonsterSpider::ActiveMonster() {
  if (IsLocked) return;
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetBodyType(pf::RigidbodyType2D::Dynamic);
  // Remembered so that AttackRoutine can go back to Fall instead of Idle.
  released_ = true;
  Play(Fall, true);
}

void MonsterSpider::OnTriggerBegin(pf::Collider2D& other) {
  if (IsLocked) return;
  const pf::GameObject& object = other.gameObject();
  if (object.CompareTag(GameConfig::Hero)) StartRoutine(AttackRoutine());
  else if (object.CompareTag(GameConfig::Leaves_ball)) CatchLeavesBall(other);
}

pf::Routine MonsterSpider::AttackRoutine() {
  HeroController* hero = HeroController::Instance.Get();
  // A shielded hero ends the routine before IsLocked is set, so a later contact can still bite.
  if (!hero || hero->IsShield) co_return;
  IsLocked = true;
  Stop();
  // A hero who has already died or won is not bitten: the wait is skipped and the resting
  // animation plays at once, though the spider stays locked.
  if (!hero->IsDie() && !hero->IsWin()) {
    Play(Attack2, true);
    if (!hero->IsDie()) hero->ChangeState(HeroState::Die);
    hero->AutoStop();
    hero->IsLock = true;
    co_await pf::Wait(kAttackSeconds);
  }
  Play(released_ ? Fall : Idle, true);
}

void MonsterSpider::CatchLeavesBall(pf::Collider2D& ball) {
  IsLocked = true;
  // This must come before the ball is parented: it disables the colliders of all children, and the
  // ball's would be among them.
  LetTheHeroPass();
  ball.transform().SetParent(&transform());
  // A dynamic ball would go on falling under its own physics instead of rising with its new
  // parent.
  if (pf::Rigidbody2D* ballBody = ball.attachedRigidbody()) {
    ballBody->SetBodyType(pf::RigidbodyType2D::Kinematic);
    ballBody->SetVelocity({0, 0});
  }
  Stop();
  // Kinematic again, so gravity does not pull against the climb tween.
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetBodyType(pf::RigidbodyType2D::Kinematic);

  pf::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  pf::TrackEntry entry = skeleton->SetAnimation(0, Attack2, false);
  entry.OnComplete(
      [self = pf::Ref<MonsterSpider>(this), caught = pf::Ref<pf::GameObject>(&ball.gameObject())](pf::TrackEntry) {
        // Both objects are held as Refs through the whole chain, because either may be gone by the
        // time a callback runs.
        if (MonsterSpider* spider = self.Get()) spider->ClimbBack(caught);
      });
}

// The hero dies on touching any monster body by his own rule, so a pacified spider would
// still kill him if it only ignored him itself: it stops meeting anything at all.
void MonsterSpider::LetTheHeroPass() {
  for (pf::Collider2D* own : gameObject().GetComponentsInChildren<pf::Collider2D>(true)) own->SetEnabled(false);
}

void MonsterSpider::ClimbBack(pf::Ref<pf::GameObject> caught) {
  climb_.Kill();
  // Only the height is restored. A spider that hung at y = 5 and dropped to 1 rises back to 5 in
  // half a second, keeping its current x.
  climb_ = pf::Tweens::MoveY(transform(), StartPoss.y, kClimbSeconds)
               .OnComplete([self = pf::Ref<MonsterSpider>(this), caught] {
                 if (MonsterSpider* spider = self.Get()) spider->KeepBall(caught);
               });
}

// The thrown ball becomes the picture inside the spider.
void MonsterSpider::KeepBall(pf::Ref<pf::GameObject> caught) {
  // The ball is hidden before the picture is looked up, so it disappears even when no picture is
  // set.
  if (pf::GameObject* ball = caught.Get()) ball->SetActive(false);
  pf::GameObject* picture = FxLeavesBall.Get();
  if (!picture) return;
  picture->SetActive(true);
  settle_.Kill();
  settle_ = pf::Tweens::MoveLocalY(picture->transform(), kBallRestY, kBallSettleSeconds);
}

void MonsterSpider::Stop() {
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity({0, 0});
}

void MonsterSpider::Play(const std::string& name, bool loop) {
  if (pf::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, name, loop);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MonsterSpider) {
  using pinfall::MonsterSpider;
  // StartPoss and released_ are not listed as fields, since the code sets both itself at creation
  // and release.
  return pf::Describe<MonsterSpider>("MonsterSpider")
      .Field("skeletonAnimation", &MonsterSpider::skeletonAnimation)
      .Field("Idle", &MonsterSpider::Idle)
      .Field("Attack2", &MonsterSpider::Attack2)
      .Field("Fall", &MonsterSpider::Fall)
      .Field("rigidbody2D", &MonsterSpider::rigidbody2D)
      .Field("FxLeavesBall", &MonsterSpider::FxLeavesBall)
      .Field("IsLocked", &MonsterSpider::IsLocked)
      .Operation("ActiveMonster", &MonsterSpider::ActiveMonster);
}
