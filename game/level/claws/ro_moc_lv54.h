// RoMocLv54: a fixed-depth claw without a rope that fetches and delivers a wood box. One
// command runs the carriage out to PossX2, closes the jaws on the "BoxWood" in its trigger
// and brings it back to PossX1 (MovePoosXLock); the other takes it out again and lets go
// there (MovePoosXUnLock), so the box drops where the claw stands. Each horizontal leg
// takes timeMove seconds whatever its length; MovePoosYBool raises (PossY1) or lowers
// (PossY2) the carriage in timeMoveY. One move at a time; commands meanwhile are ignored.
// A held box is frozen through its LockedObject, so it rides instead of dropping out.
//
// Jaws: closed AngleBase/−AngleBase, open −AngleBase/AngleBase.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class GameObject;
class Transform;
}  // namespace pf

namespace pinfall {

/// The fetch-and-deliver claw.
class RoMocLv54 final : public pf::Behaviour {
 public:
  float PossX1 = 0.0f;
  float PossX2 = 0.0f;
  float PossY1 = 0.0f;
  float PossY2 = 0.0f;
  pf::Ref<pf::Transform> Hook2_1;
  pf::Ref<pf::Transform> Hook2_2;
  /// Seconds of each horizontal leg.
  float timeMove = 0.3f;
  /// Seconds of a vertical move.
  float timeMoveY = 1.0f;
  /// Jaw angle in degrees.
  float AngleBase = 15.0f;
  pf::Tween moveTweener;
  pf::Tween moveTweenerX;
  /// The wood box in reach or held.
  pf::Ref<pf::GameObject> Wood;
  bool haveWood = false;
  bool isLock = false;
  bool isRunRomoc = false;
  pf::Ref<pf::AudioSource> audioSource;

  /// Closes the jaws, taking the box in reach.
  void RoMocLock();
  /// Opens the jaws, letting go of the box.
  void RoMocUnlock();
  /// Fetches: out to PossX2, grab, back to PossX1.
  void MovePoosXLock();
  /// Delivers: out to PossX2, release, back to PossX1.
  void MovePoosXUnLock();
  /// Carriage to PossY1 (true) or PossY2 (false).
  void MovePoosYBool(bool t);

  void OnCreate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  pf::Routine Trip(bool grab);
};

}  // namespace pinfall
