// Collider2D: the base of every collider (box, circle, capsule, edge, polygon). A
// collider gives its object a shape in the physics world: it joins the nearest
// Rigidbody2D on its own object or an ancestor (a compound body), or, with none, stands
// still as a static shape that follows its transform when code moves it. It carries the
// offset, trigger and effector flags, the density used for automatic mass and an
// optional material of its own (otherwise its body's, otherwise friction 0.4 and no
// bounce). Size and shape are scaled by the object's world scale; a negative scale
// mirrors them (facing).
//
// Contacts: behaviours on the collider's object, and on its body's object when that is
// another one, receive OnTriggerBegin/End or OnCollisionBegin/End after each physics
// step, once per pair of colliders that start or stop touching. Disabling, deactivating
// or destroying a collider ends its contacts at once (end callbacks run before the call
// returns); enabling it again reports whatever it overlaps as new contacts after the
// next step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/checked_fields.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

class b2Body;
class b2Fixture;

namespace pf {

class PhysicsWorld;
class Rigidbody2D;
class TypeDescription;
namespace physics_detail {
class ContactPairs;
struct WorldState;
}  // namespace physics_detail

/// Abstract base of the colliders. Main thread only; setters take effect at once.
class Collider2D : public Behaviour, public PointerTransparent {
 public:
  ~Collider2D() override;

  /// Centre of the shape relative to the object, in its local (scaled) units.
  Vec2 offset() const { return offset_; }
  /// Takes effect at once; a non-finite offset is logged and ignored.
  void SetOffset(Vec2 offset);
  /// A trigger reports overlaps (OnTriggerBegin/End) and never pushes. Switching it ends
  /// the current contacts; the new kind begins after the next step.
  bool isTrigger() const { return isTrigger_; }
  /// See isTrigger().
  void SetIsTrigger(bool trigger);
  /// Whether a PointEffector2D on this object acts through this collider.
  bool usedByEffector() const { return usedByEffector_; }
  void SetUsedByEffector(bool used) { usedByEffector_ = used; }
  /// Mass per square unit, used when the body computes its mass from its colliders.
  float density() const { return density_.value; }
  /// Ignores values that are not above 0 (logged).
  void SetDensity(float density);

  /// This collider's own material, or null when it uses its body's.
  PhysicsMaterial2D* sharedMaterial() const;
  /// Gives the collider a material of its own (null: use the body's again).
  void SetSharedMaterial(Ref<PhysicsMaterial2D> material);

  /// The rigid body this collider is part of, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  /// The world box the shape covers, from the object's current transform (also while
  /// disabled). A collider whose shape is degenerate reports a zero box at its object.
  Bounds2D bounds() const;
  /// Whether the world point lies inside the shape (never for edges). False while the
  /// collider is not in the physics world.
  bool OverlapPoint(Vec2 point) const;
  /// Whether this collider currently has a reported contact with `other`.
  bool IsTouching(const Collider2D& other) const;
  /// Whether this collider currently has a reported contact with any collider whose
  /// object is on a layer of `mask`.
  bool IsTouchingLayers(LayerMask mask = LayerMask::Everything()) const;
  /// Number of physics shapes the collider has now: 0 while it is not in the physics
  /// world or its shape is degenerate (zero scale, two equal points).
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  /// Runtime moments: enabling puts the collider into the physics world (on its body,
  /// or on a static body of its own); disabling takes it out, ending its contacts.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 protected:
  /// Appends the collider's shapes, in its object's local space with the offset applied.
  virtual void AppendShapes(std::vector<ColliderShape>& out) const = 0;
  /// Derived setters call this after changing the geometry: the shapes are rebuilt now.
  /// Contacts that survive the change are not reported again.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class physics_detail::ContactPairs;
  friend struct physics_detail::WorldState;

  // Loaded fields.
  Vec2 offset_;
  bool isTrigger_ = false;
  bool usedByEffector_ = false;
  PositiveFloat density_{1.0f};
  std::unique_ptr<PhysicsMaterial2D> loadedMaterial_;  // an inline "sharedMaterial"
  Ref<PhysicsMaterial2D> material_;

  // Place in the physics world, kept by the world while the collider is attached.
  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;     // the body its shapes are on
  b2Body* ownBody_ = nullptr;  // its own static body when it has no rigid body
  std::vector<b2Fixture*> fixtures_;
  Affine2 frame_;             // object space -> body space at the last build
  std::uint64_t stamp_ = 0;   // transform stamp the shapes were last checked against
  int layer_ = 0;             // object layer the filter last saw
  std::uint32_t serial_ = 0;  // creation order, for stable contact and query order
  int listIndex_ = -1;        // place in the world's collider list
  int triggerIndex_ = -1;     // place in the world's trigger list
  int pairHead_ = -1;         // first contact pair of this collider
  int pairCount_ = 0;
  bool attached_ = false;
};

}  // namespace pf
