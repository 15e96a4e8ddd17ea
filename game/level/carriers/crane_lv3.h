// CraneLv3: a crane chain that follows a steering wheel, but only while the wheel turns to
// this crane's side; two cranes on one wheel share its range between them.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/anchors_position.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The wheel-driven chain.
class CraneLv3 final : public pf::Behaviour {
 public:
  /// The chain.
  pf::Ref<pf::Transform> chainObject;
  /// Chain local Y at fraction 0 and at fraction 1.
  float chainMoveOn = 0.0f;
  float chainMoveOff = 0.0f;
  /// The wheel side this crane answers to.
  bool Direct_Left_Run = false;
  /// The chain's local position taken at start; y holds the last placed height.
  Vector3 steelCenterPosition;

  /// A steering wheel's change list.
  void OnSteeringWheelChanged(float leverRotatePercent, bool isOn);

  void OnStart() override;
};

}  // namespace pinfall
