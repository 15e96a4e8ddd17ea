/*
 * Turns a canvas picture with the finger and brings it back to zero once it is let go. OnStart
 * hooks three pointer listeners onto the picture; a press stores the centre and the pointer's
 * angle, and each drag adds the change since the previous event to wheelAngle. OnUpdate is what
 * moves the picture, drawing wheelAngle each frame and shrinking it while no finger holds the
 * wheel. A drag measures against what the press stored, so the press has to come first.
 */
#include "game/level/rotation/steering_wheel2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace pinfall {

void SteeringWheel2::OnStart() {
  pf::Graphic* element = UI_Element.Get();
  if (!element) {
    pf::Log::Error("SteeringWheel2",
                   pf::Str(gameObject().name(), ": SteeringWheel2 needs its UI_Element (the wheel picture)"));
    // With no picture no listener is added and rectT is not filled in, so PressEvent and the
    // drawing in OnUpdate do nothing.
    return;
  }
  pf::GameObject& picture = element->gameObject();
  rectT = &pf::RectTransform::Ensure(picture);
  pf::EventTrigger* trigger = picture.GetComponent<pf::EventTrigger>();
  if (!trigger) trigger = &picture.AddComponent<pf::EventTrigger>();
  // The listeners outlive nothing: they reach the wheel by Ref, and the trigger sits on
  // the picture, which may be destroyed separately.
  const pf::Ref<SteeringWheel2> self(this);
  trigger->AddListener(pf::EventTriggerType::PointerDown, [self](const pf::PointerEvent& e) {
    if (SteeringWheel2* w = self.Get()) w->PressEvent(e);
  });
  trigger->AddListener(pf::EventTriggerType::Drag, [self](const pf::PointerEvent& e) {
    if (SteeringWheel2* w = self.Get()) w->DragEvent(e);
  });
  trigger->AddListener(pf::EventTriggerType::PointerUp, [self](const pf::PointerEvent& e) {
    if (SteeringWheel2* w = self.Get()) w->ReleaseEvent(e);
  });
}

float SteeringWheel2::GetClampedValue() const {
  const float most = std::fabs(maximumSteeringAngle);
  // Written as a negated test so that a NaN limit also gives 0, as a zero one does, instead of
  // reaching the division. With a limit of 200, a turn of 50 gives 0.25.
  if (!(most > 0.0f)) return 0.0f;
  return std::clamp(wheelAngle / most, -1.0f, 1.0f);
}

// Measures from straight up without a sign, 0 to 180: offsets (10, 0) and (-10, 0) both give 90,
// so DragEvent has to tell the sides apart. The clamp keeps rounding from pushing the cosine
// outside what acos accepts.
float SteeringWheel2::PointerAngle(pf::Vec2 screen) const {
  const pf::Vec2 offset = screen - centerPoint;
  const float length = offset.Length();
  if (!(length > 0.0f)) return 0.0f;
  const float cosine = std::clamp(offset.y / length, -1.0f, 1.0f);
  return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

void SteeringWheel2::PressEvent(const pf::PointerEvent& event) {
  pf::RectTransform* rect = rectT.Get();
  if (!rect) return;
  wheelBeingHeld = true;
  centerPoint = rect->ScreenPosition();
  wheelPrevAngle = PointerAngle(event.position);
}

void SteeringWheel2::DragEvent(const pf::PointerEvent& event) {
  const float angle = PointerAngle(event.position);
  if ((event.position - centerPoint).Length() > kDeadZonePixels) {
    // Going clockwise the unsigned angle grows on the right of the centre and shrinks on the left,
    // hence the opposite signs. On the right 30 to 40 adds 10; on the left 40 to 30 subtracts -10,
    // which also adds 10.
    if (event.position.x > centerPoint.x) wheelAngle += angle - wheelPrevAngle;
    else wheelAngle -= angle - wheelPrevAngle;
  }
  const float most = std::fabs(maximumSteeringAngle);
  // The stored turn itself is held at the limit, so no excess builds up and reversing the finger
  // turns the wheel back at once.
  wheelAngle = std::clamp(wheelAngle, -most, most);
  // Updated inside the dead zone too; otherwise leaving it would add the whole change made there
  // in one jump.
  wheelPrevAngle = angle;
}

void SteeringWheel2::ReleaseEvent(const pf::PointerEvent& event) {
  DragEvent(event);
  wheelBeingHeld = false;
}

void SteeringWheel2::OnUpdate() {
  if (!wheelBeingHeld && wheelAngle != 0.0f) {
    const float step = std::fabs(wheelReleasedSpeed) * engine().time().deltaTime();
    // Landing exactly on zero keeps the last step from overshooting and swinging about the centre.
    // At 200 degrees per second and 0.02 s a frame the step is 4, so 10 goes to 6, 2, then 0.
    if (std::fabs(wheelAngle) <= step) wheelAngle = 0.0f;
    else wheelAngle -= std::copysign(step, wheelAngle);
  }
  if (pf::RectTransform* rect = rectT.Get()) rect->gameObject().transform().SetLocalRotation(-wheelAngle);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SteeringWheel2) {
  using pinfall::SteeringWheel2;
  return pf::Describe<SteeringWheel2>("SteeringWheel2")
      .Field("UI_Element", &SteeringWheel2::UI_Element)
      .Field("maximumSteeringAngle", &SteeringWheel2::maximumSteeringAngle)
      .Field("wheelReleasedSpeed", &SteeringWheel2::wheelReleasedSpeed)
      .Field("wheelAngle", &SteeringWheel2::wheelAngle);
}
