/*
 * Passes each listed camera to GameManager::FitCamera, so the fitting rule itself lives there and
 * is shared. Null entries are skipped, and without a main camera nothing is changed.
 */
#include "game/core/camera_screen_solution.h"

#include "engine/data/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace pinfall {

void CameraScreenSolution::SetCamera() {
  pf::Camera* main = pf::Camera::Main(gameObject().world());
  if (main == nullptr) return;
  // Read once from the main camera, so every listed camera is fitted to the same shape.
  const float aspect = main->aspect();
  for (const pf::Ref<pf::Camera>& entry : lstCamera)
    if (pf::Camera* camera = entry.Get()) GameManager::FitCamera(*camera, aspect);
}

void CameraScreenSolution::OnStart() { SetCamera(); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::CameraScreenSolution) {
  return pf::Describe<pinfall::CameraScreenSolution>("CameraScreenSolution")
      .Field("lstCamera", &pinfall::CameraScreenSolution::lstCamera)
      .Operation("SetCamera", &pinfall::CameraScreenSolution::SetCamera);
}
