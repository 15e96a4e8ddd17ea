/*
 * Each frame Draw copies the simulation's current points into a scratch vector, makes one sort key
 * and hands both to the drawing routine for the chosen look. Both looks get evenly spaced marks or
 * links from AlongPolyline, which measures arc length, so spacing does not depend on how the
 * points are spread. The points are already in world space, so the object's own transform plays no
 * part.
 */
#include "engine/render/rope_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/physics/rope_simulation.h"
#include "engine/scene/game_object.h"

namespace pf {

PF_REGISTER_ENUM(RopeLook) {
  return pf::DescribeEnum<RopeLook>("RopeLook").Value("Rope", RopeLook::Rope).Value("Chain", RopeLook::Chain);
}

PF_REGISTER_COMPONENT(RopeRenderer) {
  return pf::Describe<RopeRenderer>("RopeRenderer")
      .Inherits<Renderer>()
      .Field("look", &RopeRenderer::look)
      .Field("width", &RopeRenderer::width)
      .Field("color", &RopeRenderer::color)
      .Field("color2", &RopeRenderer::color2)
      .Field("period", &RopeRenderer::period);
}

namespace {

// Calls `at(point, direction)` every `step` of arc length along the polyline, starting
// half a step in.
template <typename At>
void AlongPolyline(const std::vector<Vec2>& pts, float step, At at) {
  // Distances count from the start of the whole polyline, so spacing carries over the corners.
  // With step 0.16 and a first piece 0.2 long, a mark falls at 0.08; the next, at 0.24, lands 0.04
  // into the second piece. The step must be above zero or the inner loop would never end; both
  // callers clamp it to at least 0.02.
  float next = 0.5f * step;
  float walked = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 d = pts[i + 1] - pts[i];
    const float len = d.Length();
    if (len < 1e-6f) continue;
    const Vec2 dir = d / len;
    while (next <= walked + len) {
      at(pts[i] + dir * (next - walked), dir);
      next += step;
    }
    walked += len;
  }
}

}  // namespace

void RopeRenderer::Draw(DrawList& list, const RenderContext& context) {
  RopeSimulation* rope = rope_.Get();
  // The lookup runs again whenever the reference is empty, so a simulation added later is still
  // found.
  if (!rope) {
    rope = gameObject().GetComponent<RopeSimulation>();
    rope_ = rope;
  }
  if (!rope || rope->points().size() < 2) return;
  scratch_.assign(rope->points().begin(), rope->points().end());
  const DrawKey key = MakeKey(context);
  if (look == RopeLook::Chain) DrawChain(list, key, scratch_);
  else DrawRope(list, key, scratch_);
}

void RopeRenderer::DrawRope(DrawList& list, const DrawKey& key, const std::vector<Vec2>& pts) {
  const Affine2 world;
  const float w = std::max(0.005f, width);
  // The wider color2 line goes in first under the same key, leaving a dark rim around the cord.
  list.AddPolyline(key, world, pts, w * 1.35f, Paint::Solid(color2));
  list.AddPolyline(key, world, pts, w, Paint::Solid(color));
  const float step = std::max(0.02f, period);
  AlongPolyline(pts, step, [&](Vec2 p, Vec2 dir) {
    const Vec2 across{-dir.y, dir.x};
    list.AddLine(key, world, p - across * (0.45f * w) - dir * (0.25f * w), p + across * (0.45f * w) + dir * (0.25f * w),
                 w * 0.22f, Paint::Solid(color2));
  });
}

void RopeRenderer::DrawChain(DrawList& list, const DrawKey& key, const std::vector<Vec2>& pts) {
  const float w = std::max(0.005f, width);
  const float step = std::max(0.02f, period);
  int index = 0;
  AlongPolyline(pts, step, [&](Vec2 p, Vec2 dir) {
    // Link space has x along the rope and y across it, with the origin at the link's centre.
    const Affine2 link{dir.x, dir.y, -dir.y, dir.x, p.x, p.y};
    if (index++ % 2 == 0) {
      // Open links reach 0.62 steps from their centre and edge-on ones 0.55. Centres are one step
      // apart, so neighbours overlap by 0.17 steps and the chain shows no gaps.
      list.AddEllipse(key, link, {0, 0}, {0.62f * step, 0.5f * w}, Paint::Solid(Color::Clear()),
                      Stroke{color, 0.28f * w});
      list.AddEllipse(key, link, {0, 0}, {0.62f * step, 0.5f * w}, Paint::Solid(Color::Clear()),
                      Stroke{color2, 0.08f * w});
    } else {
      list.AddLine(key, link, {-0.55f * step, 0}, {0.55f * step, 0}, 0.3f * w, Paint::Solid(color2));
      list.AddLine(key, link, {-0.5f * step, 0}, {0.5f * step, 0}, 0.18f * w, Paint::Solid(color));
    }
  });
}

}  // namespace pf
