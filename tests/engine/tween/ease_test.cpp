#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace {

using pf::Ease;

struct EaseCase {
  Ease ease;
  float t;
  float expected;  // worked out by hand from the curve's formula
};

// Points off the middle as well as on it, so a curve swapped for its mirror (In for Out)
// or with a wrong constant shows.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},          {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},        {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InSine, 0.5f, 0.29289322f},                                             // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.70710678f},                                            // sin(pi/4)
    {Ease::InOutSine, 0.5f, 0.5f},         {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
    {Ease::InExpo, 0.5f, 0.03125f},        {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InCirc, 0.5f, 0.1339746f},   // 1 - sqrt(3/4)
    {Ease::OutCirc, 0.5f, 0.8660254f},  // sqrt(3/4)
    {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158/8 - 1.70158/4: dips below 0 first
    {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots 1 on the way
    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::OutElastic, 0.1f, 1.25f},  // 2^-1 * sin(pi/6) + 1
    {Ease::OutElastic, 0.5f, 1.015625f},                                     // 2^-5 * sin(5pi/6) + 1
    {Ease::InElastic, 0.9f, -0.25f},                                         // -2^-1 * sin(-7pi/6)
    {Ease::OutBounce, 0.2f, 0.3025f},                                        // first arc: 7.5625 t^2
    {Ease::OutBounce, 0.5f, 0.765625f},                                      // second arc
    {Ease::OutBounce, 0.9f, 0.988125f},                                      // third arc
    {Ease::InBounce, 0.5f, 0.234375f},     {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(TweenEaseTest, EveryCurveMatchesItsFormulaAtSampledPoints) {
  for (const EaseCase& c : kCases)
    EXPECT_NEAR(pf::EaseValue(c.ease, c.t), c.expected, 1e-5f) << pf::EaseName(c.ease) << " at t = " << c.t;
}

TEST(TweenEaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsTimeOutsideTheRange) {
  for (int i = 0; i < pf::kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_EQ(pf::EaseValue(ease, 0.0f), 0.0f) << pf::EaseName(ease);
    EXPECT_EQ(pf::EaseValue(ease, 1.0f), 1.0f) << pf::EaseName(ease);
    EXPECT_EQ(pf::EaseValue(ease, -0.5f), 0.0f) << pf::EaseName(ease);
    EXPECT_EQ(pf::EaseValue(ease, 1.5f), 1.0f) << pf::EaseName(ease);
  }
}

}  // namespace
