/*
 * Keeps a time-stamped list of an object's positions and draws it as one tapering polyline.
 * OnLateUpdate drops old points and adds new ones, and Draw copies the positions to scratch_ and
 * adds the current one. Both depend on points_ running from oldest to newest.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pf {

PF_REGISTER_COMPONENT(TrailRenderer) {
  return pf::Describe<TrailRenderer>("TrailRenderer")
      .Inherits<Renderer>()
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Operation("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnEnable() {
  // A trail switched back on starts afresh rather than joining where it was hidden.
  points_.clear();
  Renderer::OnEnable();
}

void TrailRenderer::OnLateUpdate() {
  const double now = engine().time().time;
  // Points are stored in time order, so the expired ones form a prefix. With time 0.5 and now 10,
  // a point born at 9.4 goes and one born at 9.5 stays.
  const auto expired = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.born <= static_cast<double>(time); });
  points_.erase(points_.begin(), expired);
  if (!emitting) return;
  const Vec2 here = transform().position();
  if (points_.empty() || (here - points_.back().position).Length() >= minVertexDistance) points_.push_back({here, now});
}

void TrailRenderer::Draw(DrawList& list, const RenderContext& context) {
  scratch_.clear();
  for (const Point& p : points_) scratch_.push_back(p.position);
  const Vec2 head = transform().position();
  // Joins the ribbon to the object between kept points, unless the two practically coincide.
  if (emitting && (scratch_.empty() || (scratch_.back() - head).LengthSquared() > 1e-10f)) scratch_.push_back(head);
  if (scratch_.size() < 2) return;
  // Oldest first: the width and colour run from the tail's values to the head's.
  const Paint paint = endColor == startColor ? Paint::Solid(startColor)
                                             : Paint::Linear(endColor, scratch_.front(), startColor, scratch_.back());
  // The end width is passed first because the points start at the tail.
  list.AddPolyline(MakeKey(context), Affine2{}, scratch_, endWidth, paint, false, LineCap::Round, startWidth);
}

}  // namespace pf
