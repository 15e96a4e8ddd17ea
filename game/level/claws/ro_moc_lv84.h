// RoMocLv84: a probing claw. MoveYCheckRaycast sends the rope end down at
// SpeedMoveYRaycast until the box under HookBase meets LayerHit, grabbing on the way any
// carryable thing (a LockedObject: a box, a monster, a rock ball) its grip touches, and
// then brings it back up; the same command while it holds something drops it. Sliding the
// carriage to a stop makes the hook sway and settle with a bounce. An empty claw told to
// let go snaps its jaws.
//
// Safety: a probe that meets nothing rises back after DistanceMax units, so a claw over a
// pit is never lost below the level.
//
// Jaws: closed 40°/−40°, open −40°/40°.
#pragma once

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

class LockedObject;

/// The probing claw that picks up carryable objects.
class RoMocLv84 final : public pf::Behaviour {
 public:
  static constexpr float kJawAngle = 40.0f;
  static constexpr pf::Vec2 kProbeSize{1, 1};
  static constexpr float kProbeDrop = 0.4f;
  static constexpr float kSnapStep = 0.1f;
  static constexpr float kSwayAngle = 2.0f;
  static constexpr float kSwaySeconds = 0.6f;

  float PossX1 = 0.0f;
  float PossX2 = 0.0f;
  float PossY1 = 0.0f;
  float PossY2 = -3.0f;
  /// Deepest probing drop, from the rope end's start height.
  float DistanceMax = 15.0f;
  pf::Ref<pf::Transform> Hook2_1;
  pf::Ref<pf::Transform> Hook2_2;
  /// The grip point; what is grabbed is placed here as its child.
  pf::Ref<pf::Transform> TargetHero;
  pf::Ref<pf::Transform> RopeLope;
  /// The point from which the probe looks down; it also sways.
  pf::Ref<pf::Transform> HookBase;
  float timeMove = 0.3f;
  float timeMoveX = 1.0f;
  float SpeedMoveYRaycast = 3.0f;
  pf::Vec2 startPoss;
  pf::Vec2 startPossRopeLope;
  pf::Tween moveTweener;
  pf::Tween moveTweenerX;
  pf::Tween AngleTweener;
  bool isLock = false;
  bool haveTrigger = false;
  bool isRunRomocY = false;
  bool moveYCheckRaycast = false;
  bool isClick = false;
  bool isFirtClick = false;
  pf::Ref<pf::GameObject> lockedObject;
  pf::Ref<pf::AudioSource> audioSource;
  pf::LayerMask LayerHit;

  /// Grabs the carryable object in reach.
  void RoMocLock();
  /// Drops what it holds, or snaps the empty jaws.
  void RoMocUnlock();
  /// Probes downward, or drops what it holds (the argument is not used).
  void MoveYCheckRaycast(bool t);
  void MovePoosXFloat(float t);
  /// Runs the carriage to PossX1 (true) or PossX2 (false), swaying the hook.
  void MovePoosXBool(bool t);
  /// True when `t` equals the value of the last call that returned false; the first call
  /// returns false.
  bool CheckClickContinuity(bool t);

  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;

 private:
  pf::Routine Snap();

  pf::RoutineHandle snap_;
  // As for the rope claw: a remembered object is grabbed again only while under the claw.
  bool objectInReach_ = false;
  // What was just let go of is not caught again while it is still falling out of the
  // grip (its colliders coming back on inside the trigger would start a new contact).
  pf::Ref<pf::GameObject> released_;
};

}  // namespace pinfall
