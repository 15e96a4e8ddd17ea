/*
 * Fetches or delivers a wood box in one round trip along x, and moves the carriage along y on a
 * separate command. The trigger keeps Wood and haveWood up to date, and Trip calls RoMocLock or
 * RoMocUnlock at the far end, so the box has to be in the trigger by then to be taken. isRunRomoc
 * is shared by both axes, so a vertical move can't start during a trip, nor a trip during a
 * vertical move.
 */
#include "game/level/claws/ro_moc_lv54.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/locked_object.h"
#include "game/level/claws/claw_jaws.h"

namespace pinfall {

void RoMocLv54::OnCreate() {
  if (!audioSource) audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void RoMocLv54::OnTriggerBegin(pf::Collider2D& other) {
  pf::GameObject& object = other.gameObject();
  if (!object.CompareTag(GameConfig::BoxWood)) return;
  haveWood = true;
  // While a box is held, Wood has to keep pointing at it, or RoMocUnlock would let go of a
  // different one.
  if (!isLock) Wood = &object;
}

void RoMocLv54::OnTriggerEnd(pf::Collider2D& other) {
  pf::GameObject& object = other.gameObject();
  if (!object.CompareTag(GameConfig::BoxWood)) return;
  // A held box may switch its collider off; it is still in the jaws.
  if (isLock && &object == Wood.Get()) return;
  haveWood = false;
}

void RoMocLv54::RoMocLock() {
  claw::SetJaws(Hook2_1, Hook2_2, AngleBase);
  pf::GameObject* box = Wood.Get();
  // The jaws have closed by now, but without a box in reach isLock stays false and the claw counts
  // as empty.
  if (!haveWood || !box) return;
  isLock = true;
  if (LockedObject* carried = box->GetComponent<LockedObject>()) carried->LockObject();
  box->transform().SetParent(&transform());
}

void RoMocLv54::RoMocUnlock() {
  isLock = false;
  claw::SetJaws(Hook2_1, Hook2_2, -AngleBase);
  pf::GameObject* box = Wood.Get();
  if (!box) return;
  if (LockedObject* carried = box->GetComponent<LockedObject>()) carried->UnLockObject();
  else box->transform().SetParent(nullptr);
  // Forgetting the box means it has to enter the trigger anew before it can be taken again.
  Wood = nullptr;
  haveWood = false;
}

void RoMocLv54::MovePoosXLock() {
  if (isRunRomoc) return;
  StartRoutine(Trip(true));
}

void RoMocLv54::MovePoosXUnLock() {
  if (isRunRomoc) return;
  StartRoutine(Trip(false));
}

pf::Routine RoMocLv54::Trip(bool grab) {
  isRunRomoc = true;
  // A fetch goes out with open jaws, unless a box is already held, which opening would seem to
  // drop.
  if (grab && !isLock) claw::SetJaws(Hook2_1, Hook2_2, -AngleBase);
  moveTweenerX.Kill();
  claw::StartMotor(audioSource);
  moveTweenerX = pf::Tweens::MoveLocalX(transform(), PossX2, timeMove).SetEase(pf::Ease::Linear);
  // The jaws act where the leg ends, not a frame before it.
  co_await pf::WaitUntil([tween = moveTweenerX] { return !tween.IsActive(); });
  if (grab) RoMocLock();
  else RoMocUnlock();
  moveTweenerX = pf::Tweens::MoveLocalX(transform(), PossX1, timeMove).SetEase(pf::Ease::Linear);
  co_await pf::WaitUntil([tween = moveTweenerX] { return !tween.IsActive(); });
  claw::StopMotor(audioSource);
  // Cleared after the return leg, so commands are refused for the whole round trip and not just
  // the way out.
  isRunRomoc = false;
}

void RoMocLv54::MovePoosYBool(bool t) {
  if (isRunRomoc) return;
  isRunRomoc = true;
  claw::StartMotor(audioSource);
  moveTweener.Kill();
  // The time is fixed, so the speed depends on the distance: at timeMoveY 1, moves of 2 and of 6
  // units both last one second.
  moveTweener =
      pf::Tweens::MoveLocalY(transform(), t ? PossY1 : PossY2, timeMoveY).SetEase(pf::Ease::Linear).OnComplete([this] {
        claw::StopMotor(audioSource);
        isRunRomoc = false;
      });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RoMocLv54) {
  using pinfall::RoMocLv54;
  return pf::Describe<RoMocLv54>("RoMocLv54")
      .Field("PossX1", &RoMocLv54::PossX1)
      .Field("PossX2", &RoMocLv54::PossX2)
      .Field("PossY1", &RoMocLv54::PossY1)
      .Field("PossY2", &RoMocLv54::PossY2)
      .Field("Hook2_1", &RoMocLv54::Hook2_1)
      .Field("Hook2_2", &RoMocLv54::Hook2_2)
      .Field("timeMove", &RoMocLv54::timeMove)
      .Field("timeMoveY", &RoMocLv54::timeMoveY)
      .Field("AngleBase", &RoMocLv54::AngleBase)
      .Field("audioSource", &RoMocLv54::audioSource)
      .Operation("RoMocLock", &RoMocLv54::RoMocLock)
      .Operation("RoMocUnlock", &RoMocLv54::RoMocUnlock)
      .Operation("MovePoosXLock", &RoMocLv54::MovePoosXLock)
      .Operation("MovePoosXUnLock", &RoMocLv54::MovePoosXUnLock)
      .Operation("MovePoosYBool", &RoMocLv54::MovePoosYBool);
}
