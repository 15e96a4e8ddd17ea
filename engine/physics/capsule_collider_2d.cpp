/*
 * Gives an object a capsule shape from an overall size and the axis its round ends lie on. Both
 * setters store the new value first and call ShapeChanged second, because the rebuild takes its
 * geometry from AppendShapes, which reads the stored fields.
 */
#include "engine/physics/capsule_collider_2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"

namespace pf {

void CapsuleCollider2D::SetSize(Vec2 size) {
  // NaN fails both comparisons, so the negated test refuses it along with zero and negative sizes.
  if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    Log::Error("Physics", Str("'", gameObject().name(), "': CapsuleCollider2D.SetSize: expected a size above 0, got (",
                              size.x, ", ", size.y, "); unchanged"));
    return;
  }
  if (size == size_.value) return;
  size_.value = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
  // The direction becomes a flag: the default 0.5 by 1 vertical capsule passes true and gets its
  // half circles, of radius 0.25, at top and bottom.
  out.push_back(ColliderShape::Capsule(offset(), size_.value, direction_ == CapsuleDirection2D::Vertical));
}

TypeDescription CapsuleCollider2D::Description() {
  return pf::Describe<CapsuleCollider2D>("CapsuleCollider2D")
      .Inherits<Collider2D>()
      .Field("size", &CapsuleCollider2D::size_)
      .Field("direction", &CapsuleCollider2D::direction_);
}

PF_REGISTER_ENUM(CapsuleDirection2D) {
  return pf::DescribeEnum<CapsuleDirection2D>("CapsuleDirection2D")
      .Value("Vertical", CapsuleDirection2D::Vertical)
      .Value("Horizontal", CapsuleDirection2D::Horizontal);
}
PF_REGISTER_COMPONENT(CapsuleCollider2D) { return CapsuleCollider2D::Description(); }

}  // namespace pf
