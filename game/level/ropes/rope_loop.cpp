/*
 * Writes a vertical material offset to the renderers found on its own object at creation; the
 * lever and switch entry points both end in SetOffset.
 */
#include "game/level/ropes/rope_loop.h"

#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/render/spline_shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void Rope_loop::OnCreate() {
  splineRenderer = gameObject().GetComponent<pf::SplineShapeRenderer>();
  spriteRenderer = gameObject().GetComponent<pf::SpriteRenderer>();
}

void Rope_loop::ChangeRopeLoopFloat(float t) {
  // A non-finite value is dropped and the last offset stays. Finite values pass unclamped, so 1.5
  // is applied as it is.
  if (std::isfinite(t)) SetOffset(t);
}

void Rope_loop::ChangeRopeLoopBool(bool t) { SetOffset(t ? 1.0f : 0.0f); }

// Sets each renderer that exists, so an object carrying both scrolls both.
void Rope_loop::SetOffset(float y) {
  if (pf::SplineShapeRenderer* spline = splineRenderer.Get()) spline->materialOffset = {0, y};
  if (pf::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->materialOffset = {0, y};
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Rope_loop) {
  using pinfall::Rope_loop;
  return pf::Describe<Rope_loop>("Rope_loop")
      .Operation("ChangeRopeLoopFloat", &Rope_loop::ChangeRopeLoopFloat)
      .Operation("ChangeRopeLoopBool", &Rope_loop::ChangeRopeLoopBool);
}
