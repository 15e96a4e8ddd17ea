// FluidObstacle: one physics shape as a particle fluid sees it, in world units, without
// Box2D in sight. PhysicsWorld::CollectFluidObstacles fills them once per fluid step from
// the world's broad phase, so the fluid solver can push its particles out of every
// collider (static, kinematic or dynamic; boxes, polygons, circles, capsules, edges) and
// push dynamic bodies back through their Rigidbody2D.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/vec2.h"

namespace pf {

class Collider2D;
class Rigidbody2D;

/// A convex shape or a segment in world space, with the motion of the body it is on.
struct FluidObstacle {
  /// Circle: `points[0]` is the centre. Polygon: `count` corners counter-clockwise with
  /// their outward `normals`. Segment: `points[0]` to `points[1]`.
  enum class Kind : std::uint8_t { Circle, Polygon, Segment };
  Kind kind = Kind::Circle;
  int count = 0;
  std::array<Vec2, 8> points{};
  std::array<Vec2, 8> normals{};
  /// Circle radius, or the skin Box2D keeps around polygons and segments.
  float radius = 0;
  /// The world box of the shape (without the skin).
  Vec2 min, max;

  /// The collider the shape belongs to (valid until the world changes) and its
  /// creation serial (a stable key for contact bookkeeping across steps).
  Collider2D* collider = nullptr;
  std::uint32_t serial = 0;
  /// The collider's object layer, and whether it is a trigger (reports, never pushes).
  int layer = 0;
  bool trigger = false;
  /// Surface friction (0..1 as the fluid uses it).
  float friction = 0;

  /// The body's motion: null for a shape on no rigid body. Only a dynamic body is pushed.
  Rigidbody2D* rigidbody = nullptr;
  bool dynamic = false;
  Vec2 centerOfMass;
  Vec2 linearVelocity;
  float angularVelocity = 0;  // radians per second

  /// Velocity of the body at world point `p`.
  Vec2 VelocityAt(Vec2 p) const {
    const Vec2 r = p - centerOfMass;
    return linearVelocity + Vec2{-angularVelocity * r.y, angularVelocity * r.x};
  }
};

}  // namespace pf
