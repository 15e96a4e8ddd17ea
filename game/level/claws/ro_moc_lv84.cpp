/*
 * Lowers a rope claw until its probe meets something, grabs carryable objects on contact and runs
 * its carriage sideways. Contacts are traced to the LockedObject that owns the collider, and
 * lockedObject, objectInReach_ and released_ refer to that owner. OnTriggerBegin records it and
 * calls RoMocLock; RoMocUnlock lets it go and bars it until it has left the trigger.
 * MoveYCheckRaycast arms the descent, OnUpdate steps it, and the tween that raises the rope clears
 * isRunRomocY at its end.
 */
#include "game/level/claws/ro_moc_lv84.h"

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
#include "game/hero/locked_object.h"
#include "game/level/claws/claw_jaws.h"

namespace pinfall {

namespace {
// A collider may sit on a child part of the object, so the search goes up through the parents.
// Null means the claw can't carry it.
LockedObject* CarryableOf(pf::GameObject& object) { return object.GetComponentInParent<LockedObject>(); }
}  // namespace

void RoMocLv84::OnCreate() {
  startPoss = transform().localPosition();
  if (const pf::Transform* rope = RopeLope.Get()) startPossRopeLope = rope->localPosition();
  if (!audioSource) audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void RoMocLv84::RoMocLock() {
  if (isLock) return;
  claw::SetJaws(Hook2_1, Hook2_2, kJawAngle);
  pf::GameObject* object = lockedObject.Get();
  pf::Transform* grip = TargetHero.Get();
  // The jaws close even when there is nothing to take, but isLock is set further down, once a load
  // is certain. An empty closed claw can therefore still grab and descend.
  if (!object || !objectInReach_ || !grip) return;
  LockedObject* carried = CarryableOf(*object);
  if (!carried) return;
  haveTrigger = true;
  isLock = true;
  carried->LockObject();
  carried->transform().SetPosition(grip->position());
  carried->transform().SetParent(grip);
}

void RoMocLv84::RoMocUnlock() {
  if (!isLock) {
    // Pressing again restarts the snap; two routines running together would set the jaws against
    // each other.
    StopRoutine(snap_);
    snap_ = StartRoutine(Snap());
    return;
  }
  isLock = false;
  claw::SetJaws(Hook2_1, Hook2_2, -kJawAngle);
  if (!haveTrigger) return;
  haveTrigger = false;
  objectInReach_ = false;
  // The object is still inside the trigger as it falls, and without this mark a new contact would
  // catch it again at once.
  released_ = lockedObject;
  if (pf::GameObject* object = lockedObject.Get())
    if (LockedObject* carried = CarryableOf(*object)) carried->UnLockObject();
}

// The empty jaws go -15, 15, -15, 15 if kJawAngle is 15, and end closed.
pf::Routine RoMocLv84::Snap() {
  claw::SetJaws(Hook2_1, Hook2_2, -kJawAngle);
  co_await pf::Wait(kSnapStep);
  claw::SetJaws(Hook2_1, Hook2_2, kJawAngle);
  co_await pf::Wait(kSnapStep);
  claw::SetJaws(Hook2_1, Hook2_2, -kJawAngle);
  co_await pf::Wait(kSnapStep);
  claw::SetJaws(Hook2_1, Hook2_2, kJawAngle);
}

void RoMocLv84::OnTriggerBegin(pf::Collider2D& other) {
  LockedObject* carried = CarryableOf(other.gameObject());
  if (!carried) return;
  pf::GameObject& object = carried->gameObject();
  if (&object == released_.Get()) return;
  // This comes before the isLock test so that a held object whose collider reports again is still
  // counted as in reach.
  if (&object == lockedObject.Get()) objectInReach_ = true;
  if (isLock) return;
  lockedObject = &object;
  objectInReach_ = true;
  RoMocLock();
}

void RoMocLv84::OnTriggerEnd(pf::Collider2D& other) {
  LockedObject* carried = CarryableOf(other.gameObject());
  if (!carried) return;
  // Leaving the trigger makes the object catchable again. It is usually still lockedObject too, so
  // the code goes on to update its reach.
  if (&carried->gameObject() == released_.Get()) released_ = nullptr;
  if (&carried->gameObject() != lockedObject.Get()) return;
  const pf::Transform* grip = TargetHero.Get();
  // An exit reported while the load hangs at the grip doesn't mean that it has left the claw.
  if (grip && carried->transform().IsChildOf(*grip)) return;
  objectInReach_ = false;
}

void RoMocLv84::MoveYCheckRaycast(bool) {
  if (isRunRomocY) return;
  // One control has two roles: with a load it lets go and the rope stays put, and without one it
  // starts a descent. Neither happens while the rope is moving.
  if (isLock) {
    RoMocUnlock();
    return;
  }
  moveYCheckRaycast = true;
  isRunRomocY = true;
}

void RoMocLv84::OnUpdate() {
  if (!moveYCheckRaycast) return;
  pf::Transform* rope = RopeLope.Get();
  const pf::Transform* base = HookBase.Get();
  if (!rope || !base) {
    moveYCheckRaycast = false;
    isRunRomocY = false;
    return;
  }
  const pf::RaycastHit2D hit =
      pf::Physics2D::BoxCast(base->position() + pf::Vec2{0, -kProbeDrop}, kProbeSize, 0, {0, 0}, 0, LayerHit);
  const float a = std::fabs(rope->localPosition().y - startPossRopeLope.y);
  // A grab doesn't end the descent here; the rope goes on until the probe hits or the limit is
  // reached, then rises with its load. A drop of 5 units at timeMove 0.3 would take 1.5 seconds to
  // rise.
  if (hit.collider || a >= DistanceMax) {
    moveYCheckRaycast = false;
    moveTweener.Kill();
    moveTweener =
        pf::Tweens::MoveLocalY(*rope, startPossRopeLope.y, timeMove * a).SetEase(pf::Ease::Linear).OnComplete([this] {
          isRunRomocY = false;
          claw::StopMotor(audioSource);
        });
    return;
  }
  const float step = SpeedMoveYRaycast * engine().time().deltaTime();
  rope->SetLocalPosition(rope->localPosition() - pf::Vec2{0, step});
}

void RoMocLv84::MovePoosXFloat(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const pf::Vec2 local = transform().localPosition();
  // With stops at 1 and 5, a fraction of 0.5 gives x = 3. Fractions outside 0 to 1 stop at the
  // ends.
  transform().SetLocalPosition({PossX1 + t * (PossX2 - PossX1), local.y});
  startPoss = transform().localPosition();
}

void RoMocLv84::MovePoosXBool(bool t) {
  if (isRunRomocY) return;
  moveTweenerX.Kill();
  claw::StartMotor(audioSource);
  const float target = t ? PossX1 : PossX2;
  const float from = transform().localPosition().x;
  // The duration follows the distance left, so a command given halfway takes half the time of a
  // full run.
  moveTweenerX = pf::Tweens::MoveLocalX(transform(), target, timeMoveX * std::fabs(from - target))
                     .SetEase(pf::Ease::Linear)
                     .OnComplete([this] { claw::StopMotor(audioSource); });
  if (pf::Transform* base = HookBase.Get()) {
    AngleTweener.Kill();
    // The base is tilted at once, to opposite sides for the two directions, and then bounces back
    // to 0. The earlier sway is killed first so that it can't overwrite the new tilt.
    base->SetLocalRotation(t ? -kSwayAngle : kSwayAngle);
    AngleTweener = pf::Tweens::RotateLocal(*base, 0, kSwaySeconds).SetEase(pf::Ease::OutBounce);
  }
}

// Asking also records: a direction that differs from the last is stored as the new one. Calls with
// true, true, false on a new claw return false, true, false, so asking twice for one command
// reports a repeat.
bool RoMocLv84::CheckClickContinuity(bool t) {
  if (isFirtClick && t == isClick) return true;
  isFirtClick = true;
  isClick = t;
  return false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RoMocLv84) {
  using pinfall::RoMocLv84;
  return pf::Describe<RoMocLv84>("RoMocLv84")
      .Field("PossX1", &RoMocLv84::PossX1)
      .Field("PossX2", &RoMocLv84::PossX2)
      .Field("PossY1", &RoMocLv84::PossY1)
      .Field("PossY2", &RoMocLv84::PossY2)
      .Field("DistanceMax", &RoMocLv84::DistanceMax)
      .Field("Hook2_1", &RoMocLv84::Hook2_1)
      .Field("Hook2_2", &RoMocLv84::Hook2_2)
      .Field("TargetHero", &RoMocLv84::TargetHero)
      .Field("RopeLope", &RoMocLv84::RopeLope)
      .Field("HookBase", &RoMocLv84::HookBase)
      .Field("timeMove", &RoMocLv84::timeMove)
      .Field("timeMoveX", &RoMocLv84::timeMoveX)
      .Field("SpeedMoveYRaycast", &RoMocLv84::SpeedMoveYRaycast)
      .Field("audioSource", &RoMocLv84::audioSource)
      .Field("LayerHit", &RoMocLv84::LayerHit)
      .Operation("RoMocLock", &RoMocLv84::RoMocLock)
      .Operation("RoMocUnlock", &RoMocLv84::RoMocUnlock)
      .Operation("MoveYCheckRaycast", &RoMocLv84::MoveYCheckRaycast)
      .Operation("MovePoosXFloat", &RoMocLv84::MovePoosXFloat)
      .Operation("MovePoosXBool", &RoMocLv84::MovePoosXBool)
      .Operation("CheckClickContinuity", &RoMocLv84::CheckClickContinuity);
}
