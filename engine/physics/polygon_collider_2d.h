// PolygonCollider2D: a solid polygon through `points` (local units, offset applied), of
// any number of corners and either winding, convex or not (it is split into convex
// pieces). A self-crossing outline falls back to its convex hull, with a warning.
#pragma once

#include <span>

#include "engine/physics/collider_2d.h"

namespace pf {

/// A polygon collider.
class PolygonCollider2D final : public Collider2D {
 public:
  /// The outline, local units, without the offset.
  const std::vector<Vec2>& points() const { return points_.value; }
  /// Takes effect at once. Returns false, keeping the old outline (logged), when the
  /// points do not enclose an area (fewer than 3, all on one line, not finite).
  bool SetPoints(std::span<const Vec2> points);

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 protected:
  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  PolygonPoints points_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
  // The convex pieces of the outline (without offset), made when first needed.
  mutable std::vector<ColliderShape> pieces_;
  mutable bool piecesReady_ = false;
};

}  // namespace pf
