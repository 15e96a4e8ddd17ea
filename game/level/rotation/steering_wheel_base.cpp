/*
 * Turns the wheel picture by following the pointer from frame to frame while a drag lasts. The
 * angle shown is the one held at the press plus the degrees dragged since, clamped to the range;
 * letting go makes it the base of the next drag. Subclasses shape this through the virtual calls,
 * which change the step, limit the total, and receive the resulting angle and the sound cues.
 */
#include "game/level/rotation/steering_wheel_base.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/level/mechanisms/control_math.h"

namespace pinfall {

void SteeringWheelBase::OnStart() {
  mainCamera = pf::Camera::Main(gameObject().world());
  pf::Transform* icon = wheelIcon.Get();
  if (!icon) {
    pf::Log::Error("SteeringWheel",
                   pf::Str(gameObject().name(), ": the wheel needs its wheelIcon (the picture that turns)"));
    return;
  }
  const float angle = HalfTurn(icon->localRotation());
  lastAngles = angle;
  currentLeverLocalEulerAngles = {0.0f, 0.0f, angle};
  Announce(angle, true);
}

pf::Vec2 SteeringWheelBase::PointerWorld() const {
  const pf::Input* input = pf::Input::Find(engine());
  return input ? input->pointerWorldPosition() : pf::Vec2{};
}

// The angle is unsigned; OnUpdate gives it a sign through directionRotate.
float SteeringWheelBase::StepAngle(pf::Vec2 centre, pf::Vec2 from, pf::Vec2 to) const {
  return DragStepAngle(centre, from, to);
}

void SteeringWheelBase::OnPointerDown(const pf::PointerEvent&) {
  if (!wheelIcon.Get()) return;
  isDrag = true;
  SoundPlayLooping();
  // Starts the motion at the press point, so the first frame does not measure from where the
  // previous drag ended.
  lastTouchPosition = PointerWorld();
  anglesDragged = 0.0f;
  WheelDown();
}

void SteeringWheelBase::OnUpdate() {
  if (!isDrag) return;
  pf::Transform* icon = wheelIcon.Get();
  if (!icon) return;
  mousePosition = PointerWorld();
  const pf::Vec2 centre = icon->position();
  const int direction = DragDirection(centre, lastTouchPosition, mousePosition);
  // A clockwise move with a y multiplier of 2 gives -2, so a 5 degree step turns the wheel by -10.
  // Direction 0 also picks y, but the product stays 0.
  directionRotate = direction * (direction == 1 ? leverRotationSpeed.x : leverRotationSpeed.y);
  // The total is limited here, apart from the range clamp below. With the default LimitDragged, a
  // base of 250 and 40 dragged show 270 in a 270 to 0 range, and the finger must undo 20 before
  // the picture moves.
  anglesDragged = LimitDragged(anglesDragged + StepAngle(centre, lastTouchPosition, mousePosition) * directionRotate);
  const WheelRange range = Range();
  const float z = range.Clamp(lastAngles + anglesDragged);
  currentLeverLocalEulerAngles.z = z;
  icon->SetRotation(z);
  Announce(z, false);
  lastTouchPosition = mousePosition;
  // Tests the unclamped sum, so the sound pauses when the wheel is pushed against an end as well
  // as when the finger rests.
  if (directionRotate != 0 && range.StrictlyInside(lastAngles + anglesDragged)) SoundResume();
  else SoundPause();
}

void SteeringWheelBase::OnPointerUp(const pf::PointerEvent&) {
  if (!isDrag) return;
  isDrag = false;
  SoundStop();
  // Saves the clamped angle, so excess dragged past an end is not carried into the next press.
  lastAngles = currentLeverLocalEulerAngles.z;
  WheelUp();
}

}  // namespace pinfall

PF_REGISTER_STRUCT(pinfall::Vector2Int) {
  return pf::Describe<pinfall::Vector2Int>("Vector2Int")
      .Field("x", &pinfall::Vector2Int::x)
      .Field("y", &pinfall::Vector2Int::y);
}

PF_REGISTER_COMPONENT(pinfall::SteeringWheelBase) {
  using pinfall::SteeringWheelBase;
  return pf::Describe<SteeringWheelBase>("SteeringWheelBase")
      .Field("wheelIcon", &SteeringWheelBase::wheelIcon)
      .Field("wheelRotationRange", &SteeringWheelBase::wheelRotationRange)
      .Field("leverRotationSpeed", &SteeringWheelBase::leverRotationSpeed);
}
