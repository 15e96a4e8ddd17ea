/*
 * Turns two input components on or off, looking them up afresh on every call, so a missing one
 * makes that call do nothing.
 */
#include "game/ui/tutorial/tutorial_inputs.h"

#include "engine/input/physics_pointer_raycaster.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/hero/swipe_manager.h"

namespace pinfall {

void SetTutorialTaps(pf::World& world, bool on) {
  pf::Camera* camera = pf::Camera::Main(world);
  if (!camera) return;
  // Only the ray caster component is switched; the camera's object stays active.
  if (auto* raycaster = camera->gameObject().GetComponent<pf::PhysicsPointerRaycaster>()) raycaster->SetEnabled(on);
}

void SetTutorialSwipes(bool on) {
  if (SwipeManager* swipes = SwipeManager::instance.Get()) swipes->SetEnabled(on);
}

}  // namespace pinfall
