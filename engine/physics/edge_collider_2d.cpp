/*
 * Stores a polyline and describes it to the base collider as one segment for each pair of
 * neighbouring points.
 */
#include "engine/physics/edge_collider_2d.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"

namespace pf {

void EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
  if (!AllFinite(points)) {
    Log::Error("Physics",
               Str("'", gameObject().name(), "': EdgeCollider2D.SetPoints: a point is not finite; unchanged"));
    return;
  }
  // This form of std::equal compares lengths too, so setting the same points again costs no
  // rebuild.
  if (std::equal(points.begin(), points.end(), points_.value.begin(), points_.value.end())) return;
  points_.value.assign(points.begin(), points.end());  // keeps its capacity: no allocation per frame
  ShapeChanged();
}

void EdgeCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
  const auto& p = points_.value;
  // Four points give three segments. Comparing i + 1 avoids size() - 1, which would wrap around on
  // an empty list.
  for (std::size_t i = 0; i + 1 < p.size(); ++i)
    out.push_back(ColliderShape::Segment(p[i] + offset(), p[i + 1] + offset()));
}

TypeDescription EdgeCollider2D::Description() {
  return pf::Describe<EdgeCollider2D>("EdgeCollider2D")
      .Inherits<Collider2D>()
      .Field("points", &EdgeCollider2D::points_);
}

PF_REGISTER_COMPONENT(EdgeCollider2D) { return EdgeCollider2D::Description(); }

}  // namespace pf
