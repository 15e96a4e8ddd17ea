/*
 * Turns an outline into convex shapes for the collider base class. SetPoints replaces the outline
 * and drops the cached pieces; the next AppendShapes call rebuilds them, then hands out copies
 * moved by the offset. The cache is mutable because that const method fills it.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <array>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/polygon_decomposition.h"

namespace pf {

bool PolygonCollider2D::SetPoints(std::span<const Vec2> points) {
  if (!IsValidPolygon(points)) {
    Log::Error("Physics",
               Str("'", gameObject().name(),
                   "': PolygonCollider2D.SetPoints: expected at least 3 points not all on one line; unchanged"));
    return false;
  }
  points_.value.assign(points.begin(), points.end());
  // Cleared before ShapeChanged, so that shapes requested from there come from the new outline.
  piecesReady_ = false;
  ShapeChanged();
  return true;
}

void PolygonCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
  if (!piecesReady_) {
    pieces_.clear();
    const auto& p = points_.value;
    auto polygon = [](std::span<const Vec2> corners) {
      ColliderShape s;
      s.kind = ColliderShape::Kind::Polygon;
      s.count = static_cast<int>(corners.size());
      std::copy(corners.begin(), corners.end(), s.points.begin());
      return s;
    };
    // Eight is Box2D's default vertex limit for one polygon; a convex outline with more corners is
    // split into triangles too.
    if (p.size() <= 8 && IsConvexOutline(p)) {
      pieces_.push_back(polygon(p));
    } else {
      std::vector<std::array<Vec2, 3>> triangles;
      if (Triangulate(p, triangles)) {
        for (const auto& t : triangles) pieces_.push_back(polygon(t));
      } else {
        Log::Warning("Physics", Str("'", gameObject().name(),
                                    "': PolygonCollider2D outline crosses itself; using its convex hull"));
        std::array<Vec2, 8> hull;
        const int n = ConvexHull(p, 1e-4f, hull);
        // A hull of fewer than 3 points encloses nothing, so the collider then adds no shapes.
        if (n >= 3) pieces_.push_back(polygon(std::span<const Vec2>(hull.data(), static_cast<std::size_t>(n))));
      }
    }
    // Set after a fallback as well, so the warning appears once per outline, not on every rebuild.
    piecesReady_ = true;
  }
  // Copied by value: adding the offset to the cached pieces would shift them further on each call.
  for (ColliderShape s : pieces_) {
    for (int i = 0; i < s.count; ++i) s.points[static_cast<std::size_t>(i)] += offset();
    out.push_back(s);
  }
}

TypeDescription PolygonCollider2D::Description() {
  return pf::Describe<PolygonCollider2D>("PolygonCollider2D")
      .Inherits<Collider2D>()
      .Field("points", &PolygonCollider2D::points_);
}

PF_REGISTER_COMPONENT(PolygonCollider2D) { return PolygonCollider2D::Description(); }

}  // namespace pf
