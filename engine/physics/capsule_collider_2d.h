// CapsuleCollider2D: a box with a half circle on two opposite sides, `size` wide and tall
// overall — a character's body and its contact sensor. A vertical capsule whose width
// reaches its height is a circle of half its width (and likewise sideways).
#pragma once

#include <cstdint>

#include "engine/physics/collider_2d.h"

namespace pf {

/// Which sides of a capsule are round.
enum class CapsuleDirection2D : std::uint8_t { Vertical = 0, Horizontal = 1 };

/// A capsule collider.
class CapsuleCollider2D final : public Collider2D {
 public:
  /// Overall width and height in the object's local units (above 0).
  Vec2 size() const { return size_.value; }
  /// Takes effect at once; a size that is not above 0 on both axes is logged and ignored.
  void SetSize(Vec2 size);
  /// Which sides are round; takes effect at once.
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 protected:
  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  PositiveSize size_{{0.5f, 1.0f}};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace pf
