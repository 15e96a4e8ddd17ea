/*
 * Finds the camera the game draws through and converts between world units and window pixels.
 * Enabled cameras list themselves per thread, which lets Main skip the world walk when there is
 * just one. The conversions build on each other: pixelRect gives the aspect, the aspect may
 * enlarge the half-height, and that sets the pixels per unit used by both mapping directions.
 * FitViewport stands apart and computes the centred rect from the window size alone.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {

PF_REGISTER_COMPONENT(Camera) {
  return pf::Describe<Camera>("Camera")
      .Field("size", &Camera::size)
      .Field("keepHalfWidth", &Camera::keepHalfWidth)
      .Field("backgroundColor", &Camera::backgroundColor);
}

namespace {

// The cameras enabled on active objects, so that the usual case (one camera, tagged main)
// needs no walk over the whole world: the hero asks for it every fixed step. Engines keep
// to their own thread.
thread_local std::vector<Camera*> enabledCameras;

}  // namespace

void Camera::OnEnable() { enabledCameras.push_back(this); }

void Camera::OnDisable() { std::erase(enabledCameras, this); }

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  return engine ? Main(engine->world()) : nullptr;
}

Camera* Camera::Main(const World& world) {
  // The shortcut holds only if the sole listed camera belongs to this world, is active and is
  // tagged; otherwise the walk below decides.
  if (enabledCameras.size() == 1) {
    Camera* only = enabledCameras.front();
    const GameObject& object = only->gameObject();
    if (&object.world() == &world && object.activeInHierarchy() && only->isActiveAndEnabled() &&
        object.CompareTag("MainCamera"))
      return only;
  }
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  // Returning true continues the walk and false ends it, so a tagged camera stops the search while
  // an untagged one is merely remembered as the fallback.
  world.ForEachObject([&](GameObject& object) {
    if (!object.activeInHierarchy()) return true;
    Camera* camera = object.GetComponent<Camera>();
    if (!camera || !camera->isActiveAndEnabled()) return true;
    if (!first) first = camera;
    if (object.CompareTag("MainCamera")) {
      tagged = camera;
      return false;
    }
    return true;
  });
  return tagged ? tagged : first;
}

ScreenRect Camera::pixelRect() const {
  if (const RenderSystem* render = engine().GetSystem<RenderSystem>()) return render->viewport();
  return pixelRect_;
}

float Camera::aspect() const {
  const ScreenRect r = pixelRect();
  return r.Empty() ? 1.0f : r.w / r.h;
}

float Camera::orthographicSize() const {
  // The floor keeps a zero or negative size from causing a division by zero in pixelsPerUnit.
  const float half = std::max(size, 1e-4f);
  // With size 6.4 and keepHalfWidth 3.6, an aspect of 0.45 gives 8, while 0.5625 gives just 6.4.
  if (keepHalfWidth > 0) return std::max(half, keepHalfWidth / aspect());
  return half;
}

Vec2 Camera::halfExtents() const {
  const float h = orthographicSize();
  return {h * aspect(), h};
}

float Camera::pixelsPerUnit() const {
  const ScreenRect r = pixelRect();
  // A 960 pixel high rect at half-height 6.4 gives 960 / 12.8 = 75. An empty rect counts as one
  // pixel high, so ScreenToWorld never divides by zero here.
  return (r.Empty() ? 1.0f : r.h) / (2.0f * orthographicSize());
}

Affine2 Camera::WorldToScreenMatrix() const {
  const ScreenRect r = pixelRect();
  const float ppu = pixelsPerUnit();
  const Vec2 eye = transform().position();
  const Vec2 c = r.center();
  // Puts the eye at the rect's centre and flips y. At 75 pixels per unit, centre (270, 480) and
  // eye (0, 0), the point (1, 2) lands on (345, 330).
  return {ppu, 0, 0, -ppu, c.x - eye.x * ppu, c.y + eye.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Camera::ScreenToWorld(Vec2 windowPixel) const {
  const ScreenRect r = pixelRect();
  const float ppu = pixelsPerUnit();
  const Vec2 eye = transform().position();
  const Vec2 c = r.center();
  return {eye.x + (windowPixel.x - c.x) / ppu, eye.y - (windowPixel.y - c.y) / ppu};
}

ScreenRect FitViewport(float windowWidth, float windowHeight, float minAspect, float maxAspect) {
  if (!(windowWidth > 0 && windowHeight > 0)) return {0, 0, std::max(windowWidth, 0.0f), std::max(windowHeight, 0.0f)};
  const float aspect = windowWidth / windowHeight;
  if (maxAspect > 0 && aspect > maxAspect) {
    // Pillar-box: full height, width cut to the widest aspect, whole pixels, centred.
    const float w = std::round(windowHeight * maxAspect);
    return {std::floor((windowWidth - w) * 0.5f), 0, w, windowHeight};
  }
  if (minAspect > 0 && aspect < minAspect) {
    // Letter-box: a 540 x 1200 window with minAspect 0.5 gets a height of 1080, starting at y =
    // 60.
    const float h = std::round(windowWidth / minAspect);
    return {0, std::floor((windowHeight - h) * 0.5f), windowWidth, h};
  }
  return {0, 0, windowWidth, windowHeight};
}

}  // namespace pf
