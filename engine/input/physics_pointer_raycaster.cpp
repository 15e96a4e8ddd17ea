#include "engine/input/physics_pointer_raycaster.h"

#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pf {

PF_REGISTER_COMPONENT(PhysicsPointerRaycaster) {
  return pf::Describe<PhysicsPointerRaycaster>("PhysicsPointerRaycaster")
      .Field("eventMask", &PhysicsPointerRaycaster::eventMask);
}

namespace {

GameObject* DefaultQuery(Vec2, int) { return nullptr; }

}  // namespace

PointerHit PhysicsPointerRaycaster::Raycast(Vec2 screen) {
  const Input* input = Input::Of(engine());
  if (!input) return {};
  const Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera || !camera->isActiveAndEnabled()) camera = Camera::Main(engine().world());
  if (!camera) return {};
  const Vec2 world = camera->ScreenToWorld(input->ScreenToWindow(screen));
  GameObject* hit = query_ ? query_(world, eventMask) : DefaultQuery(world, eventMask);
  if (!hit) return {};
  return {hit, PointerHitSource::World, world};
}

void PhysicsPointerRaycaster::OnEnable() {
  if (Input* input = Input::Of(engine())) input->AddRaycaster(this);
}

void PhysicsPointerRaycaster::OnDisable() {
  if (Input* input = Input::Of(engine())) input->RemoveRaycaster(this);
}

}  // namespace pf
