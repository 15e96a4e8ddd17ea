// BoxCollider2D: a rectangle of `size` around the offset, turned and scaled with its
// object. The collider of bars, gates, platforms, crates and most triggers.
#pragma once

#include "engine/physics/collider_2d.h"

namespace pf {

/// A box collider.
class BoxCollider2D final : public Collider2D {
 public:
  /// Full width and height in the object's local units (above 0).
  Vec2 size() const { return size_.value; }
  /// Takes effect at once; a size that is not above 0 on both axes is logged and ignored.
  void SetSize(Vec2 size);

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 protected:
  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  PositiveSize size_{{1.0f, 1.0f}};
};

}  // namespace pf
