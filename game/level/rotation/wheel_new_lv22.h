// WheelNewLv22: a simple two-angle wheel. A switch turns its Bar to one of two angles by
// the shorter way; a lever or a dragged wheel places it anywhere between them at once.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/core/anchors_position.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The two-angle wheel.
class WheelNewLv22 final : public pf::Behaviour {
 public:
  /// The two set angles (local Z, degrees).
  float Angle1 = 0.0f;
  float Angle2 = 0.0f;
  /// The turning object.
  pf::Ref<pf::Transform> Bar;
  /// Seconds per turn.
  float MoveTime = 0.2f;
  /// Bar's local angles when this object was created; z holds the last commanded angle.
  Vector3 angleStart;
  /// The running turn, or none.
  pf::Tween wheelTween;

  /// Turns to Angle1 (true) or Angle2 (false), the shorter way.
  void ChangInOutBool(bool t);
  /// Places the bar at once at Angle1 + clamp01(t) * (Angle2 - Angle1).
  void ChangInOutFloat(float t);

  void OnCreate() override;
};

}  // namespace pinfall
