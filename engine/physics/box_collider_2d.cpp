/*
 * Gives an object a rectangular shape in the physics world. A new size passes the check, is
 * stored, and then ShapeChanged rebuilds the shape from what AppendShapes reports.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"

namespace pf {

void BoxCollider2D::SetSize(Vec2 size) {
  // The negated comparison refuses NaN as well as zero and negatives; isfinite adds infinity.
  if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': BoxCollider2D.SetSize: expected a size above 0, got (",
                              size.x, ", ", size.y, "); unchanged"));
    return;
  }
  // An unchanged size returns early and spares a rebuild.
  if (size == size_.value) return;
  size_.value = size;
  ShapeChanged();
}

void BoxCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
  out.push_back(ColliderShape::Box(offset(), size_.value));
}

TypeDescription BoxCollider2D::Description() {
  return pf::Describe<BoxCollider2D>("BoxCollider2D").Inherits<Collider2D>().Field("size", &BoxCollider2D::size_);
}

PF_REGISTER_COMPONENT(BoxCollider2D) { return BoxCollider2D::Description(); }

}  // namespace pf
