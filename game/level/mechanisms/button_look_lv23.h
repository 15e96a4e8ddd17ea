// ButtonLookLv23: a latch that a control turns between two angles, with a springy
// overshoot as it settles. Not a control itself: a switch or button calls it.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The turning latch.
class ButtonLookLv23 final : public pf::Behaviour {
 public:
  /// The latch's local Z angle for true, degrees.
  float Angle1 = 0.0f;
  /// The latch's local Z angle for false, degrees.
  float Angle2 = 0.0f;
  /// Seconds per turn.
  float timeMove = 0.2f;
  /// The latch.
  pf::Ref<pf::Transform> TargetAngle;
  /// The running turn, or none.
  pf::Tween tweenAngle;

  /// Turns the latch to Angle1 (true) or Angle2 (false).
  void ChangeAngleDone(bool t);
};

}  // namespace pinfall
