/*
 * Draws still water as two rectangles in the object's local space: a vertical gradient and a thin
 * bright strip inside its top edge. Drawing reads cached copies of the colours, which
 * RefreshColors takes at creation and whenever it is called again.
 */
#include "engine/fluid/water_surface.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"

namespace pf {

void WaterSurface::OnCreate() { RefreshColors(); }

void WaterSurface::RefreshColors() {
  meshTop_ = topColor;
  meshBottom_ = bottomColor;
}

void WaterSurface::Draw(DrawList& list, const RenderContext& context) {
  const Vec2 half = size * 0.5f;
  const Affine2& m = transform().localToWorld();
  const DrawKey key = MakeKey(context);
  list.AddRect(key, m, -half, half, Paint::Linear(meshBottom_, {0, -half.y}, meshTop_, {0, half.y}));
  // A depth of 1 gives a 0.04 line; a depth of 0.2 gives 0.02, so shallow water is not covered by
  // it.
  const float line = std::min(0.04f, size.y * 0.1f);
  Color shine = Color::Lerp(meshTop_, Color::White(), 0.5f);
  shine.a = std::max(meshTop_.a, 0.8f);
  list.AddRect(key, m, {-half.x, half.y - line}, half, Paint::Solid(shine));
}

TypeDescription WaterSurface::Description() {
  return pf::Describe<WaterSurface>("WaterSurface")
      .Inherits<Renderer>()
      .Field("size", &WaterSurface::size)
      .Field("topColor", &WaterSurface::topColor)
      .Field("bottomColor", &WaterSurface::bottomColor)
      .Operation("RefreshColors", &WaterSurface::RefreshColors);
}

PF_REGISTER_COMPONENT(WaterSurface) { return WaterSurface::Description(); }

}  // namespace pf
