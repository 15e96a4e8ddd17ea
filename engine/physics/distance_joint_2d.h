// DistanceJoint2D: keeps a point of its own body at a fixed distance from a point of
// another body (or of the world) — the rope that holds a rock ball, the chains a
// hanging object swings on. With `maxDistanceOnly` it is a rope: it only stops the
// points from drawing apart. Disabling the joint frees the bodies (they wake and fall);
// enabling it again ties them at the distance it has then.
//
// The joint is made at the start of the first physics step after it is enabled, once
// both bodies exist, so it may be declared before its bodies in a scene file. It needs
// a Rigidbody2D on its own object; without one (or with a connected body that has been
// destroyed) it logs an error naming the object and makes nothing.
#pragma once

#include "engine/core/vec2.h"
#include "engine/physics/checked_fields.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"
#include "engine/scene/ref.h"

class b2Joint;

namespace pf {

class PhysicsWorld;
class Rigidbody2D;
class TypeDescription;
namespace physics_detail {
struct WorldState;
}

/// A distance constraint between the body on this object and `connectedBody`.
class DistanceJoint2D final : public Behaviour, public PointerTransparent {
 public:
  ~DistanceJoint2D() override;

  /// The other body; null ties the joint to the world at `connectedAnchor`.
  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  /// Changing a body, an anchor, the rope flag or the collision flag remakes the joint
  /// at the next step.
  void SetConnectedBody(Ref<Rigidbody2D> body);
  /// The attachment point on this body, in its object's local (scaled) units.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  /// The attachment point on the connected body (local units), or in world units when
  /// there is none.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  /// When set, the connected anchor is placed where this body's anchor is when the joint
  /// is made.
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic) { autoConfigureConnectedAnchor_ = automatic; }
  /// When set, the joint measures its distance when it is made (and then clears the flag).
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool automatic) { autoConfigureDistance_ = automatic; }
  /// The distance kept between the anchors, world units (0 or more; at least 0.005 in
  /// effect). Changing it moves the bodies apart or together from the next step.
  float distance() const { return distance_.value; }
  void SetDistance(float distance);
  /// Only the greatest distance is enforced (a rope).
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool ropeOnly);
  /// Whether the two bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool collide);
  /// True while the joint exists in the physics world.
  bool isConnected() const { return joint_ != nullptr; }

  /// Runtime moments: enabling asks for the joint at the next step; disabling removes it.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldState;
  void Remake();

  Ref<Rigidbody2D> connectedBody_;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = false;
  bool autoConfigureDistance_ = true;
  NonNegativeFloat distance_{1.0f};
  bool maxDistanceOnly_ = false;
  bool enableCollision_ = false;

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  bool pending_ = false;  // to be made at the next step
  bool failed_ = false;   // its error was logged; waits for the next enable
  int listIndex_ = -1;
};

}  // namespace pf
