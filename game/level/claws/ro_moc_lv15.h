// RoMocLv15: a grabbing claw on an overhead rail. The carriage (this object, with a
// kinematic body so the grip's trigger reports here) runs sideways between PossX1 and
// PossX2; the rope end (RopeLope) goes down and up under it, and its trigger at the grip
// point (TargetHero) grabs the hero, or an object whose tag is one of AddTagTrigger's,
// the moment it touches them. What it holds rides up with it and stays held until
// RoMocUnlock; an empty claw only snaps its jaws.
//
// Moves: MovePoos lowers the rope end to PossY2 and raises it to PossY1 at timeMove
// seconds per unit; MoveYCheckRaycast probes down at SpeedMoveYRaycast until the box
// below HookBase meets LayerHit, the drop reaches DistanceMax or it grabs something, then
// rises back; MovePoosXBool runs the carriage to a stop at timeMoveX seconds per unit and
// MovePoosXFloat places it from a slider. A claw that holds something or is already on
// the move ignores new vertical moves; nothing is queued.
//
// Jaws: closed 15°/−15°, open −15°/15°, neutral 0°.
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/layer_mask.h"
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

/// The rope claw that carries the hero or tagged objects.
class RoMocLv15 final : public pf::Behaviour {
 public:
  static constexpr float kJawAngle = 15.0f;
  /// The probe looks in a box this big, this far under HookBase.
  static constexpr pf::Vec2 kProbeSize{1, 1};
  static constexpr float kProbeDrop = 0.4f;
  static constexpr float kReleaseHold = 0.5f;
  static constexpr float kSnapStep = 0.1f;

  /// Carriage stops, local x.
  float PossX1 = 0.0f;
  float PossX2 = 0.0f;
  /// Rope-end stops, local y: raised and lowered.
  float PossY1 = 0.0f;
  float PossY2 = -3.0f;
  /// Deepest probing drop, from the rope end's start height.
  float DistanceMax = 15.0f;
  pf::Ref<pf::Transform> Hook_1;
  pf::Ref<pf::Transform> Hook_2;
  /// The grip point; what is grabbed is placed here as its child.
  pf::Ref<pf::Transform> TargetHero;
  /// The rope end that moves vertically.
  pf::Ref<pf::Transform> RopeLope;
  /// The point from which the probe looks down.
  pf::Ref<pf::Transform> HookBase;
  /// Seconds per unit of vertical travel.
  float timeMove = 0.3f;
  /// Seconds per unit of horizontal travel.
  float timeMoveX = 1.0f;
  /// Probing descent speed, units per second.
  float SpeedMoveYRaycast = 3.0f;
  pf::Vec2 startPoss;
  pf::Vec2 startPossRopeLope;
  pf::Tween moveTweener;
  pf::Tween moveTweenerX;
  bool haveHero = false;
  bool isLock = false;
  bool isRunRomocX = false;
  bool isRunRomocY = false;
  /// The object grabbed or last grabbed.
  pf::Ref<pf::GameObject> lockedObject;
  /// Their tags name what the claw may grab.
  std::vector<pf::Ref<pf::GameObject>> AddTagTrigger;
  pf::Ref<pf::AudioSource> audioSource;
  bool moveYCheckRaycast = false;
  /// What stops a probing descent.
  pf::LayerMask LayerHit;

  /// Grabs the hero in the claw, or the object in reach.
  void RoMocLock();
  /// Lets go of what it holds, or snaps the empty jaws.
  void RoMocUnlock();
  /// Lowers and raises the rope end (the argument is not used).
  void MovePoos(bool t);
  /// Starts a probing descent (the argument is not used).
  void MoveYCheckRaycast(bool t);
  /// Places the carriage from a slider's fraction.
  void MovePoosXFloat(float t);
  /// Runs the carriage to PossX1 (true) or PossX2 (false).
  void MovePoosXBool(bool t);

  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  bool Grabbable(const pf::GameObject& object) const;
  bool HeldAtGrip(const pf::GameObject& object) const;
  void RiseBack(float duration);
  pf::Routine Release();

  pf::RoutineHandle release_;
  // The remembered object is taken again only while it is still under the claw: a grab
  // pressed after it fell away must not pull it back from wherever it lies.
  bool objectInReach_ = false;
  // What was just let go of is not caught again while it is still falling out of the
  // grip (its colliders coming back on inside the trigger would start a new contact).
  pf::Ref<pf::GameObject> released_;
};

}  // namespace pinfall
