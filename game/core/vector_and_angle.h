// VectorAndAngle: the small 2D vector helpers that level scripts and traps share —
// angles of and between vectors, reflection, rotation and the perpendicular. Angles are
// degrees, counter-clockwise positive, unless a function says otherwise. The in-place
// forms take a pointer so that a call site shows which vector is changed.
#pragma once

#include "engine/core/vec2.h"

namespace pinfall {

/// Static vector operations; holds no data.
class VectorAndAngle {
 public:
  VectorAndAngle() = delete;

  /// Direction of `v` in degrees, in (-180, 180].
  static float Angle(pf::Vec2 v);
  static float Angle(float x, float y);
  /// Unsigned angle between `a` and `b` in degrees (0 to 180). Not clamped: rounding can
  /// push the cosine just past ±1, and a zero vector gives NaN.
  static float AngleBetween(pf::Vec2 a, pf::Vec2 b);
  /// `v` mirrored about the line whose unit normal is `normal`: v - 2(v·n)n.
  static pf::Vec2 Reflect(pf::Vec2 v, pf::Vec2 normal);
  static void Reflect(pf::Vec2* v, pf::Vec2 normal);
  /// `v` turned counter-clockwise by `a` (radians if `bUseRadians`, else degrees).
  static pf::Vec2 RotateBy(pf::Vec2 v, float a, bool bUseRadians = false);
  static void RotateBy(pf::Vec2* v, float a, bool bUseRadians = false);
  /// `v` turned by +90 degrees: (-y, x).
  static pf::Vec2 Orth(pf::Vec2 v);
};

}  // namespace pinfall
