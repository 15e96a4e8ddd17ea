/*
 * Sizes a sprite to the main camera's view by first working out how large it is at scale 1, then
 * setting the scale that fills the view. Fit does all the work and leaves the object untouched if
 * the camera, the sprite or a usable size is missing.
 */
#include "game/core/background_full_screen.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace pinfall {

void BackGroundFullScreen::Fit() {
  pf::Camera* camera = pf::Camera::Main(gameObject().world());
  pf::SpriteRenderer* sprite = gameObject().GetComponent<pf::SpriteRenderer>();
  if (camera == nullptr || sprite == nullptr) return;
  // The sprite's own size: its drawn box without the scale it has now.
  const pf::Vec2 scale = transform().lossyScale();
  const pf::Bounds2 box = sprite->bounds();
  // A box 6 wide at scale 2 means a sprite 3 wide. A scale near zero yields size 0 instead of a
  // division by zero, and the check below then stops.
  const float width = std::fabs(scale.x) > 1e-6f ? box.size.x / std::fabs(scale.x) : 0.0f;
  const float height = std::fabs(scale.y) > 1e-6f ? box.size.y / std::fabs(scale.y) : 0.0f;
  if (width <= 1e-6f || height <= 1e-6f) {
    pf::Log::Warning("BackGroundFullScreen", pf::Str(gameObject().name(), ": the sprite has no size to stretch"));
    return;
  }
  const float size = camera->orthographicSize();
  const float aspect = camera->aspect();
  // The orthographic size is half the view's height, hence the factor 2.
  transform().SetLocalScale({2.0f * size * aspect / width, 2.0f * size / height});
  transform().SetPosition(camera->transform().position());
  const float parentZ = transform().z() - transform().localZ();
  transform().SetLocalZ(camera->transform().z() + 1.0f - parentZ);
}

void BackGroundFullScreen::OnStart() { Fit(); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BackGroundFullScreen) {
  return pf::Describe<pinfall::BackGroundFullScreen>("BackGroundFullScreen");
}
