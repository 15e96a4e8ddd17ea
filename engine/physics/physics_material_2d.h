// PhysicsMaterial2D: friction and bounciness that colliders share by reference. A body
// given a material passes it to each of its colliders that has none of its own, so the
// character swaps its walking and standing materials with one assignment. Scene files write
// a material inline ("sharedMaterial": {"friction": 0, "bounciness": 0}); code makes its
// own and keeps it (std::unique_ptr), handing out Ref<PhysicsMaterial2D>.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"

namespace pf {

class FieldReader;
template <typename T>
struct FieldCodec;

/// Surface values of a collider. Owned by whoever made it; observed through Refs, which
/// read null once it is gone (colliders then fall back to the defaults below).
class PhysicsMaterial2D final : public Object {
 public:
  PhysicsMaterial2D() = default;
  PhysicsMaterial2D(std::string materialName, float materialFriction, float materialBounciness)
      : name(std::move(materialName)), friction(materialFriction), bounciness(materialBounciness) {}

  std::string name;
  /// Coulomb friction, 0 or more. Two surfaces combine as sqrt(a × b).
  float friction = 0.4f;
  /// Restitution, 0 (no bounce) to 1 (full bounce). Two surfaces combine as max(a, b).
  float bounciness = 0.0f;
};

/// Reads an inline material {"name"?, "friction"?, "bounciness"?} into a new material
/// owned by the field. A negative or non-finite value is a load error.
template <>
struct FieldCodec<std::unique_ptr<PhysicsMaterial2D>> {
  static bool Read(FieldReader& reader, std::unique_ptr<PhysicsMaterial2D>& material);
};

}  // namespace pf
