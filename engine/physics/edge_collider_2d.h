// EdgeCollider2D: a polyline through `points` (local units, offset applied), solid from
// both sides — ground outlines, the laser beam and the pipe streams, whose points are
// set again every frame. Changing the points keeps the contacts that still touch: a
// body resting on a beam that is redrawn is not reported again.
#pragma once

#include <span>

#include "engine/physics/collider_2d.h"

namespace pf {

/// A polyline collider.
class EdgeCollider2D final : public Collider2D {
 public:
  /// The points, local units, without the offset.
  const std::vector<Vec2>& points() const { return points_.value; }
  int pointCount() const { return static_cast<int>(points_.value.size()); }
  /// Takes effect at once. Fewer than two points (or segments of no length) make no
  /// shape, which is allowed: a beam that hit nothing is a single point. Points that are
  /// not finite are logged and the old points kept.
  void SetPoints(std::span<const Vec2> points);

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 protected:
  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  PolylinePoints points_{{{-0.5f, 0.0f}, {0.5f, 0.0f}}};
};

}  // namespace pf
