// The geometry a dragged wheel is turned by: which way a finger went round the wheel's
// centre between two frames, how many degrees that was, and where the wheel stands
// inside its range. Pure functions, so the drag rule can be checked without a scene.
#pragma once

#include "engine/core/vec2.h"

namespace pinfall {

/// +1 when the move from `from` to `to` goes counter-clockwise about `centre`, -1 when
/// clockwise, 0 for a move with no vertical part (a flat swipe turns nothing). Decided
/// by which side of the centre the move's line crosses the centre's height.
int DragDirection(pf::Vec2 centre, pf::Vec2 from, pf::Vec2 to);

/// The unsigned angle in degrees between `from` and `to` seen from `centre`; 0 when
/// either point sits on the centre.
float DragStepAngle(pf::Vec2 centre, pf::Vec2 from, pf::Vec2 to);

/// A wheel's range as scene files give it: (the end the fraction counts from, the end
/// it counts to). Either end may be the lower angle.
struct WheelRange {
  float from = 0.0f;
  float to = 0.0f;
  float Low() const { return from < to ? from : to; }
  float High() const { return from < to ? to : from; }
  /// `angle` held inside the range.
  float Clamp(float angle) const;
  /// True when `angle` lies strictly between the ends.
  bool StrictlyInside(float angle) const { return Low() < angle && angle < High(); }
  /// How far `angle` has come from `from` towards `to`, in [0, 1]; 0 for a range
  /// without width.
  float Fraction(float angle) const;
};

}  // namespace pinfall
