// RaycastHit2D: the answer of a ray, line or box cast (and of the point tests that share
// its shape). A default hit is a miss; `if (hit)` tells them apart.
#pragma once

#include "engine/core/vec2.h"

namespace pf {

class Collider2D;
class Rigidbody2D;
class Transform;

/// One hit of a cast. The pointers are valid until the world changes (the next step, or
/// a collider being disabled); keep Refs beyond that.
struct RaycastHit2D {
  /// The collider hit; null for a miss.
  Collider2D* collider = nullptr;
  /// Its rigid body (null for a collider without one) and its transform.
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  /// Where the cast touched the collider, in world units. A cast that starts inside a
  /// collider reports its origin.
  Vec2 point;
  /// Surface normal at `point`, facing the cast; the reverse of the cast direction when
  /// the cast starts inside the collider.
  Vec2 normal;
  /// Distance travelled along the direction before touching (0 when starting inside).
  float distance = 0;
  /// `distance` as a fraction of the cast's length (0 for zero-length casts).
  float fraction = 0;
  /// Box casts: the box's centre at the moment of the hit. Rays: equal to `point`.
  Vec2 centroid;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace pf
