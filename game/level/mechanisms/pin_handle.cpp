/*
 * Turns touches into a single pull. The press position is stored on pointer down, and both the
 * drag and the click measure from it: a drag pulls once it has gone far enough along the pin's
 * axis, a click only if the pointer stayed close. Both end in Pull, whose isPulled flag keeps the
 * event from being sent twice.
 */
#include "game/level/mechanisms/pin_handle.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pinfall {

void PinHandle::OnCreate() {
  pf::AudioSource* source = gameObject().GetComponent<pf::AudioSource>();
  // A clip already on the source wins, and an empty slideClip means nothing to look up.
  if (!source || source->clip || slideClip.empty()) return;
  source->clip = pf::AudioSystem::Of(engine()).clips().Find(slideClip);
  if (!source->clip) pf::Log::Warning("PinHandle", pf::Str(gameObject().name(), ": no clip named \"", slideClip, "\""));
}

void PinHandle::Pull() {
  if (isPulled) return;
  // Set before the event, so a target that calls Pull again in response returns at once.
  isPulled = true;
  pullEvent.Invoke(false);
}

void PinHandle::OnPointerDown(const pf::PointerEvent& event) { pressWorld_ = event.worldPosition; }

void PinHandle::OnPointerDrag(const pf::PointerEvent& event) {
  if (isPulled || event.dragPhase == pf::DragPhase::End) return;
  // The matrix, not the rotation alone, so a pin mirrored by a negative scale pulls its way.
  const pf::Vec2 out = transform().localToWorld().ApplyVector(pullDirection).Normalized();
  // Projects the drag on the pull axis. With out (-1, 0) and dragDistance 0.3, a drag of (-0.4,
  // 0.5) gives 0.4 and pulls, while (0, 0.5) gives 0 and does not.
  const float along = pf::Vec2::Dot(event.worldPosition - pressWorld_, out);
  if (along >= dragDistance) Pull();
}

void PinHandle::OnPointerClick(const pf::PointerEvent& event) {
  // A press dragged some way across the pin (not along it) is not a tap.
  if ((event.worldPosition - pressWorld_).Length() >= dragDistance) return;
  // Reached also after a drag has already pulled the pin; Pull then does nothing.
  Pull();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PinHandle) {
  using pinfall::PinHandle;
  return pf::Describe<PinHandle>("PinHandle")
      .Field("pullDirection", &PinHandle::pullDirection)
      .Field("dragDistance", &PinHandle::dragDistance)
      .Field("slideClip", &PinHandle::slideClip)
      .Field("isPulled", &PinHandle::isPulled)
      .Field("pullEvent", &PinHandle::pullEvent)
      .Operation("Pull", &PinHandle::Pull);
}
