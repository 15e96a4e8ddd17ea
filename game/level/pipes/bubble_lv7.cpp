/*
 * Runs a reusable bubble through a closed cycle: idle with its catch trigger off, armed by
 * ActiveCatch, rising with a rider, popped, and back at its start. Trigger contacts choose between
 * catching and popping, while fixed steps do nothing but hand the current speed to
 * bubble_carry::Fly. IsUp, heroController and lockedObject carry the state between the two, and
 * Pop clears them on the way into ReForm. The bubble is never destroyed here, so whatever a catch
 * changes has to be undone by Pop or ReForm before the next round.
 */
#include "game/level/pipes/bubble_lv7.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/hero/locked_object.h"
#include "game/level/pipes/bubble_carry.h"
#include "game/level/wind/wind_drift.h"

namespace pinfall {

namespace {
// An absolute local scale, not a factor on localScaleStart.
constexpr float kReFormScale = 0.3f;
constexpr float kReFormSeconds = 0.3f;
}  // namespace

void BubbleLv7::OnCreate() {
  body_ = gameObject().GetComponent<pf::Rigidbody2D>();
  skeleton_ = gameObject().GetComponentInChildren<pf::SkeletonAnimation>();
  if (pf::Collider2D* trigger = CatchTrigger.Get()) trigger->SetEnabled(false);
  if (pf::GameObject* top = BoxStand.Get()) top->SetActive(false);
}

// Taken before the first frame rather than at creation, so a bubble placed by code after
// it was built re-forms where it was put.
void BubbleLv7::OnStart() {
  possStart = transform().position();
  localScaleStart = transform().localScale();
}

void BubbleLv7::ActiveCatch() {
  if (pf::Collider2D* trigger = CatchTrigger.Get()) trigger->SetEnabled(true);
}

void BubbleLv7::OnFixedUpdate() {
  // At rest the speed is 0 but Fly is still called, so the body and wind_ are handled on every
  // fixed step and not only while rising.
  if (pf::Rigidbody2D* body = body_.Get()) bubble_carry::Fly(*body, wind_, IsUp ? SpeedMove : 0);
}

void BubbleLv7::OnTriggerBegin(pf::Collider2D& other) {
  const std::string& tag = other.gameObject().tag();
  // Tested before the trigger check, so spikes and fire reset the bubble whether or not it is
  // armed or carrying.
  if (tag == GameConfig::SharpLv7 || tag == GameConfig::Fire) {
    Pop();
    return;
  }
  // The hero and the monster meet the trigger with several colliders each; only the first
  // catches, or every extra collider would lift the bubble again.
  if (!CatchTrigger.Get() || !CatchTrigger->enabled()) return;
  if (tag == GameConfig::Hero) {
    HeroController* hero = HeroController::Instance.Get();
    // The death check comes before heroController is set, so a dead hero leaves the slot empty and
    // the bubble can still catch.
    if (!hero || heroController || lockedObject || hero->IsDie()) return;
    heroController = hero;
    Catch();
    hero->LockMoveAnimOff();
    bubble_carry::HoldBelow(hero->transform(), transform());
    Rise();
  } else if (tag == GameConfig::Monster) {
    if (heroController) return;
    LockedObject* carried = other.gameObject().GetComponentInParent<LockedObject>();
    // A second collider of the monster already held ends here; a different monster goes on and
    // takes over lockedObject.
    if (!carried || carried == lockedObject.Get()) return;
    lockedObject = carried;
    bubble_carry::HoldBelow(carried->transform(), transform());
    carried->LockObject();
    Catch();
    Rise();
  }
}

void BubbleLv7::Catch() {
  if (pf::GameObject* top = BoxStand.Get()) top->SetActive(true);
  // Pop makes the body kinematic again, so each catch has to switch it back to dynamic before the
  // bubble can fly.
  if (pf::Rigidbody2D* body = body_.Get()) body->SetIsKinematic(false);
  transform().SetPosition(transform().position() + pf::Vec2{0, bubble_carry::kCatchLift});
}

void BubbleLv7::Rise() {
  IsUp = true;
  if (pf::SkeletonAnimation* skeleton = skeleton_.Get()) skeleton->SetAnimation(0, move, false);
}

void BubbleLv7::Pop() {
  if (HeroController* hero = heroController.Get()) {
    hero->UnLockMove();
    hero->transform().SetParent(nullptr);
  }
  heroController = nullptr;
  if (LockedObject* carried = lockedObject.Get()) carried->UnLockObject();
  lockedObject = nullptr;
  if (pf::Rigidbody2D* body = body_.Get()) {
    body->SetVelocity({});
    body->SetIsKinematic(true);
  }
  // The effect must come before ReForm, which moves the bubble to possStart; afterwards it would
  // show at the start and not where the bubble burst.
  bubble_carry::BreakEffect(engine(), transform().position());
  ReForm();
}

void BubbleLv7::ReForm() {
  if (pf::Rigidbody2D* body = body_.Get()) body->SetVelocity({});
  wind_.Reset();
  transform().SetPosition(possStart);
  IsUp = false;
  if (pf::SkeletonAnimation* skeleton = skeleton_.Get()) skeleton->SetAnimation(0, idle, false);
  // A pop within 0.3 s of the last one would otherwise leave two tweens driving the same scale.
  tweenScale.Kill();
  transform().SetLocalScale({kReFormScale, kReFormScale});
  // With a start scale of 1 the bubble jumps to 0.3 and grows back to 1 in 0.3 s.
  tweenScale = pf::Tweens::Scale(transform(), localScaleStart, kReFormSeconds);
  if (pf::Collider2D* trigger = CatchTrigger.Get()) trigger->SetEnabled(false);
  if (pf::GameObject* top = BoxStand.Get()) top->SetActive(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BubbleLv7) {
  using pinfall::BubbleLv7;
  return pf::Describe<BubbleLv7>("BubbleLv7")
      .Field("SpeedMove", &BubbleLv7::SpeedMove)
      .Field("BoxStand", &BubbleLv7::BoxStand)
      .Field("CatchTrigger", &BubbleLv7::CatchTrigger)
      .Field("move", &BubbleLv7::move)
      .Field("anim_action", &BubbleLv7::anim_action)
      .Field("idle", &BubbleLv7::idle)
      .Field("IsUp", &BubbleLv7::IsUp)
      .Operation("ActiveCatch", &BubbleLv7::ActiveCatch);
}
