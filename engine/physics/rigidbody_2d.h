// Rigidbody2D: puts its object under physics. Dynamic bodies fall and collide; kinematic
// bodies move only as code or tweens move them (or by their own velocity) and push
// dynamic ones; static bodies stay put. Every collider on the object or its descendants
// (down to the next Rigidbody2D) is part of the body.
//
// Transform sync. Before each step a body whose transform was moved — by code, a tween,
// or through a parent — is moved there (teleported, keeping its velocity). After the
// step, dynamic and kinematic bodies write their pose back to the transform (world
// position and rotation; scale is the transform's own). So a body parented under a
// moving object is carried: it keeps its local offset to the carrier, because the
// carrier's motion moves it before the next step, and its own motion is added on top.
// That is how lifts, carts and platforms carry a character.
//
// Mass is `mass` (spread over the colliders by their area) unless `useAutoMass` makes it
// density × area. Velocities are world units per second, angles degrees.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/checked_fields.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"
#include "engine/scene/ref.h"

class b2Body;

namespace pf {

class Collider2D;
class PhysicsWorld;
class TypeDescription;
namespace physics_detail {
struct WorldState;
}

/// How a body moves.
enum class RigidbodyType2D : std::uint8_t { Dynamic = 0, Kinematic = 1, Static = 2 };
/// How AddForce applies its vector: as a force over the next step, or as an impulse now.
enum class ForceMode2D : std::uint8_t { Force = 0, Impulse = 1 };
/// Discrete bodies may tunnel through thin dynamic bodies at high speed; continuous ones
/// do not (static and kinematic shapes are never tunnelled through).
enum class CollisionDetectionMode2D : std::uint8_t { Discrete = 0, Continuous = 1 };

/// A rigid body. Values may be set before the body exists (in OnCreate, from the scene
/// file) and are applied when it is created. Main thread only.
class Rigidbody2D final : public Behaviour, public PointerTransparent {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  /// Changing the type keeps the pose; a static body's velocity becomes zero. Contacts
  /// the new type no longer makes end after the next step.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  /// true: kinematic; false: dynamic.
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }

  /// Linear velocity, world units per second.
  Vec2 velocity() const;
  /// Ignored for static bodies; non-finite values are logged and ignored.
  void SetVelocity(Vec2 velocity);
  /// Angular velocity, degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Multiplies the world's gravity for this body (0: floats).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Mass in mass units (> 0). Ignored while `useAutoMass`.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool automatic);
  /// Linear and angular damping (per second, 0 or more).
  float drag() const { return drag_.value; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_.value; }
  void SetAngularDrag(float drag);
  /// A body with frozen rotation never turns by physics (code may still set its rotation).
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

  /// Centre of mass in the body's frame (world units from the body's origin, turning with
  /// it): the colliders' centroid unless set.
  Vec2 centerOfMass() const;
  void SetCenterOfMass(Vec2 localCenter);
  /// Back to the colliders' centroid.
  void ResetCenterOfMass();
  /// The centre of mass in world space.
  Vec2 worldCenterOfMass() const;

  /// A body that is not simulated takes no part in physics: no contacts (its current
  /// ones end at once), no queries, no motion. Its colliders stay attached.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  /// The material of every attached collider that has none of its own (null: defaults).
  PhysicsMaterial2D* sharedMaterial() const;
  /// One assignment swaps the material of all those colliders, contacts included.
  void SetSharedMaterial(Ref<PhysicsMaterial2D> material);

  /// The body's pose as the physics world has it (equal to the transform after a step).
  Vec2 position() const;
  /// Degrees.
  float rotation() const;

  /// Adds a force (world units, at the centre of mass). Forces act during the next step
  /// and are then cleared. Wakes the body. Only dynamic bodies are affected.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Adds a force at a world point (it may turn the body).
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Adds a torque (Force) or an angular impulse (Impulse), counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  /// The colliders that are part of this body now.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  /// Runtime moments: enabling makes (or wakes) the body and gathers the colliders that
  /// belong to it; disabling takes it out of the simulation, ending its contacts at once;
  /// destroying it leaves its colliders static (or on the next body up the hierarchy).
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class DistanceJoint2D;
  friend struct physics_detail::WorldState;

  // Loaded fields (also the values kept while the body does not exist).
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  PositiveFloat mass_{1.0f};
  bool useAutoMass_ = false;
  float gravityScale_ = 1.0f;
  NonNegativeFloat drag_{0.0f};
  NonNegativeFloat angularDrag_{0.05f};
  bool freezeRotation_ = false;
  bool simulated_ = true;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  std::unique_ptr<PhysicsMaterial2D> loadedMaterial_;
  Ref<PhysicsMaterial2D> material_;
  bool customCenter_ = false;
  Vec2 center_;

  // Place in the physics world.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::uint64_t stamp_ = 0;  // transform stamp at the last sync
  Vec2 syncedPosition_;      // body pose at the last sync, to spot motion
  float syncedAngle_ = 0;    // radians
  int listIndex_ = -1;       // place in the world's list of active bodies
};

}  // namespace pf
