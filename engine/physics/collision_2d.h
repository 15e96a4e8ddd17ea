// Collision2D: what a behaviour's OnCollisionBegin/End receives. Each side of a contact
// gets its own view: `collider` is always the other party, `otherCollider` its own.
#pragma once

#include <array>

#include "engine/core/vec2.h"

namespace pf {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// One point where two colliders touch, in world units.
struct ContactPoint2D {
  /// Where, in world units.
  Vec2 point;
  /// Unit normal pointing from the other collider towards this one (up for a ball
  /// resting on the ground, seen by the ball).
  Vec2 normal;
  /// Negative when the shapes overlap, by that much.
  float separation = 0;
};

/// A collision as one of its two sides sees it. The pointers are valid for the duration
/// of the callback only; keep a Ref if you need one later.
struct Collision2D {
  /// The other collider (never null).
  Collider2D* collider = nullptr;
  /// This side's collider (never null).
  Collider2D* otherCollider = nullptr;
  /// The other collider's rigid body; null for a collider without one.
  Rigidbody2D* rigidbody = nullptr;
  /// This side's rigid body; null for a collider without one.
  Rigidbody2D* otherRigidbody = nullptr;
  /// The other collider's object and transform (never null).
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  /// The other body's velocity minus this body's, in units per second. For a begin, the
  /// velocities just before the step resolved the impact (a falling rock that lands on
  /// a resting box shows the box its full downward speed); for an end, the current ones.
  Vec2 relativeVelocity;
  /// Number of valid entries in `contacts`: 1 or 2 for a begin, 0 for an end.
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  /// The normal of the first contact point, or zero when there is none.
  Vec2 normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
};

}  // namespace pf
