// SteeringWheelBase: what the three dragged wheels of a level share. A finger pressed on
// the wheel's collider turns the wheel picture round its centre as it moves; each frame
// of the drag the wheel reports how far it is turned through its own callback list. The
// wheels differ in how far one frame of motion turns them, in how they hold a drag past
// an end, in what they report and in their sound, which the subclasses decide.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/anchors_position.h"
#include "game/level/rotation/wheel_drag.h"

namespace pf {
class Camera;
class Transform;
}  // namespace pf

namespace pinfall {

/// A pair of whole numbers (scene files write {"x": 0, "y": 1}).
struct Vector2Int {
  int x = 0, y = 0;
};

/// The drag rule of a wheel; see the subclasses for what they report.
class SteeringWheelBase : public pf::Behaviour {
 public:
  /// The wheel picture, also the centre it turns about.
  pf::Ref<pf::Transform> wheelIcon;
  /// (angle at fraction 0, angle at fraction 1): the wheel stays between them.
  pf::Vec2 wheelRotationRange{270.0f, 0.0f};
  /// Multiplier of counter-clockwise drags (x) and clockwise drags (y); 0 locks that way.
  Vector2Int leverRotationSpeed{1, 1};
  /// The main camera, found at start (the pointer is read through it).
  pf::Ref<pf::Camera> mainCamera;
  /// A finger is on the wheel.
  bool isDrag = false;
  /// Pointer in world units this frame and the last.
  pf::Vec2 mousePosition;
  pf::Vec2 lastTouchPosition;
  /// Degrees turned since the finger went down, before the range is applied.
  float anglesDragged = 0.0f;
  /// The wheel's angle when the finger went down.
  float lastAngles = 0.0f;
  /// The wheel's angles as last set (only z turns).
  Vector3 currentLeverLocalEulerAngles;
  /// This frame's turn direction times its multiplier.
  int directionRotate = 0;
  /// The fraction last reported.
  float steeringRotatePercent = 0.0f;

  void OnStart() override;
  void OnUpdate() override;
  void OnPointerDown(const pf::PointerEvent& event) override;
  void OnPointerUp(const pf::PointerEvent& event) override;

 protected:
  WheelRange Range() const { return {wheelRotationRange.x, wheelRotationRange.y}; }

  /// Degrees one frame of motion from `from` to `to` turns before the multiplier.
  virtual float StepAngle(pf::Vec2 centre, pf::Vec2 from, pf::Vec2 to) const;
  /// The drag total after a step; by default unlimited, so a drag past an end must come
  /// back the whole excess before the wheel moves again.
  virtual float LimitDragged(float dragged) const { return dragged; }
  /// Reports the wheel at angle `z`; `atStart` for the announcement before any drag.
  virtual void Announce(float z, bool atStart) = 0;

  virtual void SoundPlayLooping() {}
  virtual void SoundResume() {}
  virtual void SoundPause() {}
  virtual void SoundStop() {}
  virtual void WheelDown() {}
  virtual void WheelUp() {}

 private:
  pf::Vec2 PointerWorld() const;
};

}  // namespace pinfall
