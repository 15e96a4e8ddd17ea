// SteeringWheel2: a wheel on the interface canvas that the player turns with a finger and
// that springs back to centre when let go. It keeps its turn (positive clockwise, held
// within maximumSteeringAngle either way) for whoever reads it through GetAngle or
// GetClampedValue; it announces nothing itself.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Graphic;
class RectTransform;
struct PointerEvent;
}  // namespace pf

namespace pinfall {

/// The self-centring canvas wheel.
class SteeringWheel2 final : public pf::Behaviour {
 public:
  /// The wheel picture on the canvas.
  pf::Ref<pf::Graphic> UI_Element;
  /// The picture's rectangle, found at start.
  pf::Ref<pf::RectTransform> rectT;
  /// The wheel centre in game screen pixels, taken at each press.
  pf::Vec2 centerPoint;
  /// The largest turn either way, degrees.
  float maximumSteeringAngle = 200.0f;
  /// Degrees per second of the return to centre.
  float wheelReleasedSpeed = 200.0f;
  /// The current turn, degrees, positive clockwise.
  float wheelAngle = 0.0f;
  /// The pointer's angle from straight up at the last event.
  float wheelPrevAngle = 0.0f;
  /// A finger is on the wheel.
  bool wheelBeingHeld = false;

  /// Pixels from the centre inside which the pointer turns nothing (its angle is unsteady there).
  static constexpr float kDeadZonePixels = 20.0f;

  /// The current turn in degrees.
  float GetAngle() const { return wheelAngle; }
  /// The turn as a share of maximumSteeringAngle, in [-1, 1].
  float GetClampedValue() const;

  void PressEvent(const pf::PointerEvent& event);
  void DragEvent(const pf::PointerEvent& event);
  void ReleaseEvent(const pf::PointerEvent& event);

  void OnStart() override;
  void OnUpdate() override;

 private:
  float PointerAngle(pf::Vec2 screen) const;
};

}  // namespace pinfall
