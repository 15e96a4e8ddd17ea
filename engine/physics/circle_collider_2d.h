// CircleCollider2D: a circle of `radius` around the offset. Under a non-uniform scale it
// stays round, sized by the larger axis. Balls, rocks, fluid particles.
#pragma once

#include "engine/physics/collider_2d.h"

namespace pf {

/// A circle collider.
class CircleCollider2D final : public Collider2D {
 public:
  /// Radius in the object's local units (above 0).
  float radius() const { return radius_.value; }
  /// Takes effect at once; a radius that is not above 0 is logged and ignored.
  void SetRadius(float radius);

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 protected:
  void AppendShapes(std::vector<ColliderShape>& out) const override;

 private:
  PositiveFloat radius_{0.5f};
};

}  // namespace pf
