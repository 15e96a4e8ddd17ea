/*
 * Checks a circle's radius before storing it, gives the base collider a single circle to build
 * from, and names the field the scene loader fills.
 */
#include "engine/physics/circle_collider_2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"

namespace pf {

void CircleCollider2D::SetRadius(float radius) {
  // Negating the comparison also refuses NaN, which fails every comparison; infinity passes it and
  // needs the second test.
  if (!(radius > 0) || !std::isfinite(radius)) {
    Log::Error("Physics", Str("'", gameObject().name(),
                              "': CircleCollider2D.SetRadius: expected a number above 0, got ", radius, "; unchanged"));
    return;
  }
  if (radius == radius_.value) return;
  radius_.value = radius;
  ShapeChanged();
}

void CircleCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
  out.push_back(ColliderShape::Circle(offset(), radius_.value));
}

TypeDescription CircleCollider2D::Description() {
  return pf::Describe<CircleCollider2D>("CircleCollider2D")
      .Inherits<Collider2D>()
      .Field("radius", &CircleCollider2D::radius_);
}

PF_REGISTER_COMPONENT(CircleCollider2D) { return CircleCollider2D::Description(); }

}  // namespace pf
