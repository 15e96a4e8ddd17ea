/*
 * Checks the 2D vector helpers against hand-worked results, fixing their sign, unit and
 * zero-vector conventions and that the copying and in-place forms agree.
 */
#include "game/core/vector_and_angle.h"

#include <gtest/gtest.h>

#include <cmath>

using pf::Vec2;
using pinfall::VectorAndAngle;

namespace {

// Too tight for degrees, since floats near 180 lie about 1.5e-5 apart, so the angle checks use
// 1e-4.
constexpr float kEps = 1e-5f;

TEST(VectorAndAngle, AngleIsTheDirectionInDegreesCounterClockwiseFromTheXAxis) {
  const struct {
    Vec2 v;
    float degrees;
  } cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -2}, -90}, {{1, 1}, 45}, {{-3, -3}, -135}};
  // Results are signed and ignore length: {0, -2} gives -90, not 270.
  for (const auto& c : cases) {
    EXPECT_NEAR(VectorAndAngle::Angle(c.v), c.degrees, 1e-4f) << c.v.x << "," << c.v.y;
    EXPECT_EQ(VectorAndAngle::Angle(c.v.x, c.v.y), VectorAndAngle::Angle(c.v));
  }
}

TEST(VectorAndAngle, AngleBetweenIsUnsignedAndNotANumberForAZeroVector) {
  EXPECT_NEAR(VectorAndAngle::AngleBetween({1, 0}, {0, 3}), 90.0f, 1e-4f);
  EXPECT_NEAR(VectorAndAngle::AngleBetween({0, 3}, {1, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(VectorAndAngle::AngleBetween({1, 0}, {-2, 0}), 180.0f, 1e-4f);
  EXPECT_NEAR(VectorAndAngle::AngleBetween({1, 1}, {1, 0}), 45.0f, 1e-4f);
  // NaN compares false with every number, so a caller's test such as angle < 45 quietly fails for
  // a zero vector.
  EXPECT_TRUE(std::isnan(VectorAndAngle::AngleBetween({0, 0}, {1, 0})));
}

TEST(VectorAndAngle, ReflectMirrorsAboutTheNormalInBothForms) {
  const Vec2 down{1, -1};
  // v - 2(v·n)n with v·n = -1 gives (1, -1) + (0, 2) = (1, 1).
  const Vec2 up = VectorAndAngle::Reflect(down, {0, 1});
  EXPECT_EQ(up, Vec2(1, 1));
  Vec2 v = down;
  VectorAndAngle::Reflect(&v, {0, 1});
  EXPECT_EQ(v, up);
  EXPECT_EQ(VectorAndAngle::Reflect({3, 2}, {-1, 0}), Vec2(-3, 2));
}

TEST(VectorAndAngle, RotateByTurnsCounterClockwiseInDegreesOrRadians) {
  const Vec2 quarter = VectorAndAngle::RotateBy({1, 0}, 90, false);
  EXPECT_NEAR(quarter.x, 0.0f, kEps);
  EXPECT_NEAR(quarter.y, 1.0f, kEps);

  // The in-place form reads both components before writing either.
  Vec2 v{1, 0};
  VectorAndAngle::RotateBy(&v, 90, false);
  EXPECT_EQ(v, quarter);
  Vec2 w{2, 3};
  // Without the third argument the angle is read as degrees, so 90 takes (2, 3) to (-3, 2).
  VectorAndAngle::RotateBy(&w, 90);
  EXPECT_NEAR(w.x, -3.0f, kEps);
  EXPECT_NEAR(w.y, 2.0f, kEps);

  const Vec2 half = VectorAndAngle::RotateBy({0, 2}, 3.14159265f, true);
  EXPECT_NEAR(half.x, 0.0f, kEps);
  EXPECT_NEAR(half.y, -2.0f, kEps);
  const Vec2 back = VectorAndAngle::RotateBy({1, 0}, -45);
  EXPECT_NEAR(back.x, std::sqrt(0.5f), kEps);
  EXPECT_NEAR(back.y, -std::sqrt(0.5f), kEps);
}

TEST(VectorAndAngle, OrthIsAQuarterTurnCounterClockwise) {
  EXPECT_EQ(VectorAndAngle::Orth({2, 3}), Vec2(-3, 2));
  // Two quarter turns make a half turn, which negates both components.
  EXPECT_EQ(VectorAndAngle::Orth(VectorAndAngle::Orth({2, 3})), Vec2(-2, -3));
}

}  // namespace
