// Crane: a lever-driven crane. Turning on winds its two wheels round and lowers or
// raises the chain with its load to the "on" height; turning off winds them back. A
// reversed lever mid-travel goes back in proportion to the way already covered, and a
// repeat of the state last acted on is ignored.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/core/anchors_position.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The lever crane.
class Crane final : public pf::Behaviour {
 public:
  /// Seconds for a full travel.
  float actionTime = 2.0f;
  /// The two wheels.
  pf::Ref<pf::Transform> wheel;
  pf::Ref<pf::Transform> wheel2;
  /// Wheel local angles when on and when off (only z turns a flat wheel).
  Vector3 wheelRotationOn{0, 0, 100};
  Vector3 wheelRotationOff{0, 0, 0};
  /// The chain with its load.
  pf::Ref<pf::Transform> chainObject;
  /// Chain local Y when on and when off.
  float chainMoveOn = 0.0f;
  float chainMoveOff = 0.0f;
  /// The state last acted on.
  bool lastChange = false;
  /// The running movements.
  pf::Tween wheelRotateTweener;
  pf::Tween wheel2RotateTweener;
  pf::Tween chainMoveTweener;

  /// A lever's done list: travel to on (true) or off (false).
  void OnSwitchLeverChangeDone(bool isOn);
};

}  // namespace pinfall
