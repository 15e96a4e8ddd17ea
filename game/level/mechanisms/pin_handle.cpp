/*
 * Turns a tap, a drag or a direct call into one pull, then carries the bar out of the camera's
 * view. The pointer methods measure from the point stored at the press and end in Pull, which
 * announces first and then starts LeaveTheView. That routine waits for the MoveTime of the
 * BarInOut on the same object, then moves that component's Bar itself, frame by frame.
 */
#include "game/level/mechanisms/pin_handle.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/input/pointer_event.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/level/mechanisms/bar_in_out.h"

namespace pinfall {

void PinHandle::OnCreate() {
  pf::AudioSource* source = gameObject().GetComponent<pf::AudioSource>();
  if (!source || source->clip || slideClip.empty()) return;
  source->clip = pf::AudioSystem::Of(engine()).clips().Find(slideClip);
  if (!source->clip) pf::Log::Warning("PinHandle", pf::Str(gameObject().name(), ": no clip named \"", slideClip, "\""));
}

void PinHandle::Pull() {
  if (isPulled) return;
  // Set before the announcement, so a listener that calls Pull again returns at once instead of
  // announcing twice.
  isPulled = true;
  pullEvent.Invoke(false);
  StartRoutine(LeaveTheView());
}

pf::Routine PinHandle::LeaveTheView() {
  const BarInOut* slide = gameObject().GetComponent<BarInOut>();
  if (!slide) co_return;
  co_await pf::Wait(slide->MoveTime);
  // Without a view there is nothing to leave: the pin stays where its slide put it.
  if (!PulledBar() || !pf::Camera::Main(gameObject().world())) co_return;
  for (pf::Collider2D* collider : PulledBar()->gameObject().GetComponentsInChildren<pf::Collider2D>(true))
    collider->SetEnabled(false);
  const pf::Vec2 out = transform().localToWorld().ApplyVector(pullDirection).Normalized();
  // The bar is looked up again after each wait, because the component or its Bar may be gone by
  // the next frame.
  while (pf::Transform* bar = PulledBar()) {
    if (OutOfView(*bar)) {
      bar->gameObject().SetActive(false);
      co_return;
    }
    bar->SetPosition(bar->position() + out * (kLeaveSpeed * engine().time().deltaTime()));
    co_await pf::NextFrame();
  }
}

pf::Transform* PinHandle::PulledBar() const {
  const BarInOut* slide = gameObject().GetComponent<BarInOut>();
  return slide ? slide->Bar.Get() : nullptr;
}

bool PinHandle::OutOfView(const pf::Transform& bar) const {
  const pf::Camera* camera = pf::Camera::Main(gameObject().world());
  if (!camera) return false;
  const pf::Vec2 centre = camera->transform().position();
  const pf::Vec2 half = camera->halfExtents();
  // A sprite is outside once its centre is further off on one axis than both half sizes together:
  // with half.x 5 and a sprite 2 wide, beyond 6. A single sprite still inside keeps the bar
  // moving; a bar without sprites counts as out at once.
  for (const pf::SpriteRenderer* sprite : bar.gameObject().GetComponentsInChildren<pf::SpriteRenderer>()) {
    const pf::Bounds2 b = sprite->bounds();
    const bool apart = std::fabs(b.center.x - centre.x) > half.x + b.size.x / 2 ||
                       std::fabs(b.center.y - centre.y) > half.y + b.size.y / 2;
    if (!apart) return false;
  }
  return true;
}

void PinHandle::OnPointerDown(const pf::PointerEvent& event) { pressWorld_ = event.worldPosition; }

void PinHandle::OnPointerDrag(const pf::PointerEvent& event) {
  if (isPulled || event.dragPhase == pf::DragPhase::End) return;
  // The matrix, not the rotation alone, so a pin mirrored by a negative scale pulls its way.
  const pf::Vec2 out = transform().localToWorld().ApplyVector(pullDirection).Normalized();
  // Travel across the pull axis adds nothing. For a pull towards (-1, 0) and dragDistance 0.3, a
  // drag of (-0.2, 0.5) gives 0.2 and does not pull; its length of about 0.54 also keeps
  // OnPointerClick from taking it for a tap.
  const float along = pf::Vec2::Dot(event.worldPosition - pressWorld_, out);
  if (along >= dragDistance) Pull();
}

void PinHandle::OnPointerClick(const pf::PointerEvent& event) {
  // A press dragged some way across the pin (not along it) is not a tap.
  if ((event.worldPosition - pressWorld_).Length() >= dragDistance) return;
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
