// PointEffector2D: an area that pulls bodies towards a point or pushes them away, every
// physics step, while they overlap it — the suction of a pipe, the puff of a glove or a
// fan. The area is the enabled colliders of the effector's own object marked
// `usedByEffector` (or, if none is marked, its trigger colliders). Each dynamic body
// overlapping the area is pushed once per step, however many of its colliders are in.
//
// Force on a body: direction from the source to the target, times
//   forceMagnitude (+ a random amount up to ±forceVariation), divided by
//   1 (Constant), d (InverseLinear) or d² (InverseSquared), where d is the distance
//   between them times distanceScale (at least 0.001).
// A negative magnitude pulls. Drag slows the bodies inside. The fields are read at every
// step, so they may be changed at any time; disabling the component stops the force.
#pragma once

#include <cstdint>

#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

class PhysicsWorld;
class TypeDescription;
namespace physics_detail {
struct WorldState;
}

/// How the force falls off with distance.
enum class EffectorForceMode2D : std::uint8_t { Constant = 0, InverseLinear = 1, InverseSquared = 2 };
/// Which point of an object a source or target is.
enum class EffectorSelection2D : std::uint8_t {
  /// The rigid body's position (source: the effector object's position without one);
  /// as a target, the force acts at the body's centre of mass.
  Rigidbody = 0,
  /// The centre of the collider's bounds; as a target, the force acts there.
  Collider = 1,
};

/// A point force field on its object's colliders.
class PointEffector2D final : public Behaviour, public PointerTransparent {
 public:
  /// Units of force; negative pulls towards the source.
  float forceMagnitude = 0;
  float forceVariation = 0;
  float distanceScale = 1;
  EffectorForceMode2D forceMode = EffectorForceMode2D::InverseSquared;
  EffectorSelection2D forceSource = EffectorSelection2D::Rigidbody;
  EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
  /// Linear and angular damping added to the bodies inside (per second).
  float drag = 0;
  float angularDrag = 0;
  /// When set, only colliders on a layer of `colliderMask` are affected.
  bool useColliderMask = false;
  LayerMask colliderMask = LayerMask::Everything();

  /// Runtime moments: the force acts while the effector is enabled and active.
  void OnEnable() override;
  void OnDisable() override;

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldState;
  PhysicsWorld* world_ = nullptr;
  int listIndex_ = -1;
};

}  // namespace pf
