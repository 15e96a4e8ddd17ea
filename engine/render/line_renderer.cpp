/*
 * Turns a list of points into one polyline command in a draw list. SetPosition and GetPosition
 * check the index against the current size, so the list must be long enough before points are
 * written one at a time. Draw reads the fields afresh on each call and picks the paint and matrix
 * from them.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pf {

PF_REGISTER_COMPONENT(LineRenderer) {
  return pf::Describe<LineRenderer>("LineRenderer")
      .Inherits<Renderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("roundCaps", &LineRenderer::roundCaps);
}

// A negative count empties the list; cast unclamped, it would become a huge size.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec2 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("Render", Str(gameObject().name(), ": LineRenderer.SetPosition(", index, ") outside its ",
                             positionCount(), " points"));
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("Render", Str(gameObject().name(), ": LineRenderer.GetPosition(", index, ") outside its ",
                             positionCount(), " points"));
    return {};
  }
  return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::Draw(DrawList& list, const RenderContext& context) {
  if (positions.size() < 2) return;
  // A gradient needs an axis, which the first and last points give. When they lie within 0.0001
  // units of each other, as in a path that returns to its start, startColor fills the whole line
  // instead.
  const Paint paint = (startColor == endColor || (positions.front() - positions.back()).LengthSquared() < 1e-8f)
                          ? Paint::Solid(startColor)
                          : Paint::Linear(startColor, positions.front(), endColor, positions.back());
  // World-space points are already placed, so the object's own transform must not move them again.
  const Affine2 m = useWorldSpace ? Affine2{} : transform().localToWorld();
  list.AddPolyline(MakeKey(context), m, positions, startWidth, paint, loop, roundCaps ? LineCap::Round : LineCap::Butt,
                   endWidth);
}

}  // namespace pf
