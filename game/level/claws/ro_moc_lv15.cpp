/*
 * Runs a rope claw from three inputs: trigger contacts, commands and the per-frame probe. A
 * contact records what is in reach (haveHero, or lockedObject with objectInReach_) and calls
 * RoMocLock at once; RoMocUnlock hands the letting go to the Release routine. isLock, isRunRomocX
 * and isRunRomocY gate the moves: a vertical move needs all three clear, while a sideways run
 * needs just isRunRomocY clear. The flags are cleared when the tween or routine ends, so a command
 * given in between is dropped.
 */
#include "game/level/claws/ro_moc_lv15.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/hero/locked_object.h"
#include "game/level/claws/claw_jaws.h"

namespace pinfall {

void RoMocLv15::OnCreate() {
  startPoss = transform().localPosition();
  // This height is the zero for the probing descent: OnUpdate measures the drop from it and
  // RiseBack returns to it.
  if (const pf::Transform* rope = RopeLope.Get()) startPossRopeLope = rope->localPosition();
  if (!audioSource) audioSource = gameObject().GetComponent<pf::AudioSource>();
}

bool RoMocLv15::HeldAtGrip(const pf::GameObject& object) const {
  const pf::Transform* grip = TargetHero.Get();
  return grip && object.transform().IsChildOf(*grip);
}

// An empty list matches nothing, and entries whose object is gone are skipped.
bool RoMocLv15::Grabbable(const pf::GameObject& object) const {
  return std::any_of(AddTagTrigger.begin(), AddTagTrigger.end(), [&](const pf::Ref<pf::GameObject>& entry) {
    const pf::GameObject* marker = entry.Get();
    return marker && object.CompareTag(marker->tag());
  });
}

void RoMocLv15::RoMocLock() {
  // Set before anything is known to be held, so jaws closed on nothing also block vertical moves
  // and new object grabs until Release clears it.
  isLock = true;
  claw::SetJaws(Hook_1, Hook_2, kJawAngle);
  pf::Transform* grip = TargetHero.Get();
  if (!grip) return;
  // The hero comes first: while haveHero is set, an object in reach is left alone.
  if (haveHero) {
    if (HeroController* hero = HeroController::Instance.Get()) {
      hero->transform().SetPosition(grip->position());
      hero->transform().SetParent(grip);
      hero->LockMoveAnimOff();
    }
  } else if (pf::GameObject* object = lockedObject.Get(); object && objectInReach_) {
    object->transform().SetPosition(grip->position());
    object->transform().SetParent(grip);
    if (LockedObject* carried = object->GetComponent<LockedObject>()) carried->LockObject();
  }
}

void RoMocLv15::RoMocUnlock() {
  // Stopping the earlier routine keeps two releases from turning the jaws at once. A second call
  // during the hold starts the 0.5 second wait again, because isLock is still set.
  StopRoutine(release_);
  release_ = StartRoutine(Release());
}

pf::Routine RoMocLv15::Release() {
  if (isLock) {
    claw::SetJaws(Hook_1, Hook_2, 0);
    // haveHero stays set here. OnTriggerEnd clears it when the hero leaves the trigger, which it
    // accepts once the hero is no longer a child of the grip.
    if (haveHero)
      if (HeroController* hero = HeroController::Instance.Get()) {
        hero->transform().SetParent(nullptr);
        hero->UnLockMove();
      }
    if (pf::GameObject* object = lockedObject.Get(); object && HeldAtGrip(*object)) {
      // An object without a LockedObject was merely parented by RoMocLock, so clearing its parent
      // undoes the grab.
      if (LockedObject* carried = object->GetComponent<LockedObject>()) carried->UnLockObject();
      else object->transform().SetParent(nullptr);
      objectInReach_ = false;
      // Remembered so that OnTriggerBegin ignores this object until its exit from the trigger has
      // been reported.
      released_ = object;
    }
    // isLock outlasts the release by half a second, so the claw neither starts a vertical move nor
    // takes another object while the load drops away.
    co_await pf::Wait(kReleaseHold);
    isLock = false;
    co_return;
  }
  // Nothing was locked: the jaws go -15, 0, -15, 0 degrees, 0.1 seconds apart, and end neutral
  // after 0.3 seconds.
  claw::SetJaws(Hook_1, Hook_2, -kJawAngle);
  co_await pf::Wait(kSnapStep);
  claw::SetJaws(Hook_1, Hook_2, 0);
  co_await pf::Wait(kSnapStep);
  claw::SetJaws(Hook_1, Hook_2, -kJawAngle);
  co_await pf::Wait(kSnapStep);
  claw::SetJaws(Hook_1, Hook_2, 0);
}

void RoMocLv15::OnTriggerBegin(pf::Collider2D& other) {
  pf::GameObject& object = other.gameObject();
  if (object.CompareTag(GameConfig::Hero)) {
    const HeroController* hero = HeroController::Instance.Get();
    // A claw locked on something else refuses the hero, as it does a dead one; haveHero then stays
    // false, so a later RoMocLock won't take the hero by mistake.
    if (!hero || hero->IsDie() || (isLock && !haveHero)) return;
    haveHero = true;
    RoMocLock();
    return;
  }
  if (!Grabbable(object) || &object == released_.Get()) return;
  // Done before the isLock test so that the remembered object counts as in reach again even if it
  // returns while the claw is locked. Another object must not replace it in that state.
  if (&object == lockedObject.Get()) objectInReach_ = true;
  if (isLock) return;
  lockedObject = &object;
  objectInReach_ = true;
  RoMocLock();
}

void RoMocLv15::OnTriggerEnd(pf::Collider2D& other) {
  pf::GameObject& object = other.gameObject();
  if (object.CompareTag(GameConfig::Hero)) {
    // The hero held at the grip is still in the claw, whatever its colliders report.
    const HeroController* hero = HeroController::Instance.Get();
    if (hero && isLock && hero->transform().parent() == TargetHero.Get()) return;
    haveHero = false;
  } else if (&object == released_.Get()) {
    released_ = nullptr;
    objectInReach_ = false;
  } else if (&object == lockedObject.Get() && !HeldAtGrip(object)) {
    objectInReach_ = false;
  }
}

void RoMocLv15::MovePoos(bool) {
  pf::Transform* rope = RopeLope.Get();
  if (!rope || isLock || isRunRomocX || isRunRomocY) return;
  isRunRomocY = true;
  claw::SetJaws(Hook_1, Hook_2, -kJawAngle);
  moveTweener.Kill();
  claw::StartMotor(audioSource);
  // From y 0 to PossY2 -3 at 0.3 seconds per unit, d is 0.9 seconds. The rise reuses d, so a full
  // trip takes 1.8 seconds. A grab on the way doesn't touch this tween: the rope finishes its
  // descent and then lifts the catch.
  const float d = timeMove * std::fabs(rope->localPosition().y - PossY2);
  moveTweener = pf::Tweens::MoveLocalY(*rope, PossY2, d).SetEase(pf::Ease::Linear).OnComplete([this, d] {
    pf::Transform* end = RopeLope.Get();
    if (!end) return;
    moveTweener = pf::Tweens::MoveLocalY(*end, PossY1, d).SetEase(pf::Ease::Linear).OnComplete([this] {
      isRunRomocY = false;
      claw::StopMotor(audioSource);
    });
  });
}

void RoMocLv15::MoveYCheckRaycast(bool) {
  if (isLock || isRunRomocX || isRunRomocY) return;
  // This just arms the descent, which OnUpdate carries out frame by frame. isRunRomocY is taken
  // now so that no other move can start before the first step.
  moveYCheckRaycast = true;
  isRunRomocY = true;
}

void RoMocLv15::OnUpdate() {
  if (!moveYCheckRaycast) return;
  pf::Transform* rope = RopeLope.Get();
  const pf::Transform* base = HookBase.Get();
  if (!rope || !base) {
    moveYCheckRaycast = false;
    isRunRomocY = false;
    return;
  }
  // Direction and distance are zero, so the box is tested where it stands, below HookBase, and not
  // swept along a path.
  const pf::RaycastHit2D hit =
      pf::Physics2D::BoxCast(base->position() + pf::Vec2{0, -kProbeDrop}, kProbeSize, 0, {0, 0}, 0, LayerHit);
  const float a = std::fabs(rope->localPosition().y - startPossRopeLope.y);
  // isLock ends the descent as soon as a trigger contact has closed the claw. The limit is tested
  // before the step, so the drop can pass DistanceMax by up to one frame's step. After a drop of 4
  // units at timeMove 0.3, the rise takes 1.2 seconds.
  if (hit.collider || a >= DistanceMax || isLock) {
    RiseBack(a * timeMove);
    moveYCheckRaycast = false;
    return;
  }
  const float step = SpeedMoveYRaycast * engine().time().deltaTime();
  rope->SetLocalPosition(rope->localPosition() - pf::Vec2{0, step});
}

void RoMocLv15::RiseBack(float duration) {
  pf::Transform* rope = RopeLope.Get();
  if (!rope) return;
  moveTweener.Kill();
  moveTweener =
      pf::Tweens::MoveLocalY(*rope, startPossRopeLope.y, duration).SetEase(pf::Ease::Linear).OnComplete([this] {
        isRunRomocY = false;
        claw::StopMotor(audioSource);
      });
}

void RoMocLv15::MovePoosXFloat(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const pf::Vec2 local = transform().localPosition();
  // With stops at -2 and 4, a fraction of 0.25 places the carriage at x = -0.5; y is left as it
  // was.
  transform().SetLocalPosition({PossX1 + t * (PossX2 - PossX1), local.y});
  startPoss = transform().localPosition();
}

void RoMocLv15::MovePoosXBool(bool t) {
  // isLock is not tested, so a held load can be carried sideways. A new command during a run
  // replaces the old tween and is timed from where the carriage is now.
  if (isRunRomocY) return;
  isRunRomocX = true;
  moveTweenerX.Kill();
  const float target = t ? PossX1 : PossX2;
  claw::StartMotor(audioSource);
  // Timed by the distance along the rail, in the same local units as the stops, so a
  // rail that hangs from a moving or offset parent still runs at its set speed.
  const float from = transform().localPosition().x;
  moveTweenerX = pf::Tweens::MoveLocalX(transform(), target, timeMoveX * std::fabs(from - target))
                     .SetEase(pf::Ease::Linear)
                     .OnComplete([this] {
                       isRunRomocX = false;
                       claw::StopMotor(audioSource);
                     });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RoMocLv15) {
  using pinfall::RoMocLv15;
  return pf::Describe<RoMocLv15>("RoMocLv15")
      .Field("PossX1", &RoMocLv15::PossX1)
      .Field("PossX2", &RoMocLv15::PossX2)
      .Field("PossY1", &RoMocLv15::PossY1)
      .Field("PossY2", &RoMocLv15::PossY2)
      .Field("DistanceMax", &RoMocLv15::DistanceMax)
      .Field("Hook_1", &RoMocLv15::Hook_1)
      .Field("Hook_2", &RoMocLv15::Hook_2)
      .Field("TargetHero", &RoMocLv15::TargetHero)
      .Field("RopeLope", &RoMocLv15::RopeLope)
      .Field("HookBase", &RoMocLv15::HookBase)
      .Field("timeMove", &RoMocLv15::timeMove)
      .Field("timeMoveX", &RoMocLv15::timeMoveX)
      .Field("SpeedMoveYRaycast", &RoMocLv15::SpeedMoveYRaycast)
      .Field("AddTagTrigger", &RoMocLv15::AddTagTrigger)
      .Field("audioSource", &RoMocLv15::audioSource)
      .Field("LayerHit", &RoMocLv15::LayerHit)
      .Operation("RoMocLock", &RoMocLv15::RoMocLock)
      .Operation("RoMocUnlock", &RoMocLv15::RoMocUnlock)
      .Operation("MovePoos", &RoMocLv15::MovePoos)
      .Operation("MoveYCheckRaycast", &RoMocLv15::MoveYCheckRaycast)
      .Operation("MovePoosXFloat", &RoMocLv15::MovePoosXFloat)
      .Operation("MovePoosXBool", &RoMocLv15::MovePoosXBool);
}
