/*
 * Plain geometry for a dragged wheel: DragDirection gives the sign of a move about the centre,
 * DragStepAngle its unsigned size in degrees, and WheelRange holds an angle between two ends or
 * turns it into a fraction.
 */
#include "game/level/rotation/wheel_drag.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/level/mechanisms/control_math.h"

namespace pinfall {

int DragDirection(pf::Vec2 centre, pf::Vec2 from, pf::Vec2 to) {
  const double dy = static_cast<double>(to.y) - from.y;
  // dy is the divisor below, so a flat move has to leave first.
  if (std::fabs(dy) <= 1e-9) return 0;
  const double crossX = from.x + (static_cast<double>(centre.y) - from.y) * (static_cast<double>(to.x) - from.x) / dy;
  // From (1, 0) to (1, 1) about (0, 0), crossX is 1 and side is -1; the upward move makes the
  // result -1 * -1 = +1.
  const int side = crossX < centre.x ? 1 : -1;
  return side * (to.y > from.y ? -1 : 1);
}

float DragStepAngle(pf::Vec2 centre, pf::Vec2 from, pf::Vec2 to) {
  const double ax = static_cast<double>(from.x) - centre.x, ay = static_cast<double>(from.y) - centre.y;
  const double bx = static_cast<double>(to.x) - centre.x, by = static_cast<double>(to.y) - centre.y;
  const double lengths = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
  // Written as a negated test so that NaN input also gives 0.
  if (!(lengths >= 1e-15)) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const double cosine = std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
}

float WheelRange::Clamp(float angle) const {
  if (angle < Low()) return Low();
  if (angle > High()) return High();
  return angle;
}

float WheelRange::Fraction(float angle) const { return RestFraction(angle, from, to, false); }

}  // namespace pinfall
