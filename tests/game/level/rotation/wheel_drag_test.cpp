// The drag geometry of the wheels: which way a finger went round the centre, by how
// many degrees, and where an angle stands in a wheel's range.
#include "game/level/rotation/wheel_drag.h"

#include <gtest/gtest.h>

namespace pinfall {
namespace {

TEST(WheelDrag, DirectionFollowsTheWayTheFingerGoesRoundTheCentre) {
  struct Case {
    const char* what;
    pf::Vec2 from, to;
    int expected;
  };
  const Case cases[] = {
      {"down the right side is clockwise", {1, 1}, {1, -1}, -1},
      {"up the right side is counter-clockwise", {1, -1}, {1, 1}, +1},
      {"down the left side is counter-clockwise", {-1, 1}, {-1, -1}, +1},
      {"up the left side is clockwise", {-1, -1}, {-1, 1}, -1},
      {"over the top to the right is clockwise", {-0.5f, 1}, {0.5f, 0.9f}, -1},
      {"a flat swipe turns nothing", {-1, 1}, {1, 1}, 0},
      {"no motion turns nothing", {1, 1}, {1, 1}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DragDirection({0, 0}, c.from, c.to), c.expected) << c.what;
  // The same motions about another centre.
  EXPECT_EQ(DragDirection({5, 5}, {6, 6}, {6, 4}), -1);
}

TEST(WheelDrag, StepAngleIsTheUnsignedAngleSeenFromTheCentre) {
  EXPECT_NEAR(DragStepAngle({0, 0}, {1, 0}, {0, 2}), 90.0f, 1e-4f);
  EXPECT_NEAR(DragStepAngle({0, 0}, {0, 2}, {1, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(DragStepAngle({1, 1}, {2, 1}, {0, 1}), 180.0f, 1e-4f);
  EXPECT_NEAR(DragStepAngle({0, 0}, {1, 0}, {1, 0}), 0.0f, 1e-3f);
  EXPECT_EQ(DragStepAngle({0, 0}, {0, 0}, {1, 0}), 0.0f);  // a point on the centre has no angle
}

TEST(WheelDrag, RangeHoldsAnglesBetweenItsEndsInEitherOrder) {
  struct Case {
    WheelRange range;
    float angle, clamped, fraction;
  };
  const Case cases[] = {
      {{0, -270}, -90, -90, 1.0f / 3},
      {{0, -270}, 20, 0, 0},
      {{0, -270}, -300, -270, 1},
      {{-90, 90}, 0, 0, 0.5f},
      // The scene default: the wheel turns between 0 and 270, counted from 270.
      {{270, 0}, 90, 90, 2.0f / 3},
      {{270, 0}, -10, 0, 1},
      {{270, 0}, 300, 270, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.range.Clamp(c.angle), c.clamped) << c.range.from << ".." << c.range.to << " at " << c.angle;
    EXPECT_NEAR(c.range.Fraction(c.range.Clamp(c.angle)), c.fraction, 1e-6f) << c.range.from << " at " << c.angle;
  }
}

TEST(WheelDrag, ARangeWithoutWidthReportsZeroRatherThanNaN) {
  const WheelRange flat{30, 30};
  EXPECT_FLOAT_EQ(flat.Clamp(80), 30.0f);
  EXPECT_EQ(flat.Fraction(30), 0.0f);
  EXPECT_FALSE(flat.StrictlyInside(30));
}

}  // namespace
}  // namespace pinfall
