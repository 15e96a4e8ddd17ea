// ColliderShape: one simple shape of a collider, in its object's local space with the
// collider's offset applied. Colliders describe themselves as a few of these; the
// physics world turns them into engine shapes under the object's scale and its pose
// relative to the body, and works out bounds from them.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/vec2.h"

namespace pf {

/// A box, circle, capsule, segment or small convex polygon. Plain value.
struct ColliderShape {
  /// What the shape is; it decides which fields below count.
  enum class Kind : std::uint8_t { Box, Circle, Capsule, Segment, Polygon };
  Kind kind = Kind::Box;
  /// Box, Circle, Capsule: the centre.
  Vec2 center;
  /// Box, Capsule: the full size (a vertical capsule is size.x wide and size.y tall).
  Vec2 size;
  /// Circle: the radius.
  float radius = 0;
  /// Capsule: whether its round ends are at the top and bottom.
  bool vertical = true;
  /// Segment: 2; Polygon: 3 to 8 corners in `points`.
  int count = 0;
  /// Segment and Polygon corners, local units.
  std::array<Vec2, 8> points{};

  /// Makers of each kind (polygons are filled in field by field).
  static ColliderShape Box(Vec2 center, Vec2 size) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.size = size;
    return s;
  }
  static ColliderShape Circle(Vec2 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
  }
  static ColliderShape Capsule(Vec2 center, Vec2 size, bool vertical) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.center = center;
    s.size = size;
    s.vertical = vertical;
    return s;
  }
  static ColliderShape Segment(Vec2 a, Vec2 b) {
    ColliderShape s;
    s.kind = Kind::Segment;
    s.count = 2;
    s.points[0] = a;
    s.points[1] = b;
    return s;
  }
};

}  // namespace pf
