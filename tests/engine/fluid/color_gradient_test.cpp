/*
 * Evaluates colour gradients at positions inside, outside and off the number line, and with stops
 * that are missing or have no usable position.
 */
#include "engine/fluid/color_gradient.h"

#include <gtest/gtest.h>

#include <limits>

namespace pf {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(ColorGradientTest, ReadsTheStopsBlendedAndClampedWhateverTheFileOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ColorGradient gradient;
  gradient.keys = {{1.0f, kBlue}, {0.0f, kRed}};  // written backwards
  const struct {
    float t;
    Color expected;
  } cases[] = {
      {0.0f, kRed}, {1.0f, kBlue}, {0.5f, Color{0.5f, 0, 0.5f, 1}}, {-3.0f, kRed}, {7.0f, kBlue}, {-inf, kRed},
      {inf, kBlue}, {nan, kRed},  // a NaN life fraction once dereferenced a null stop
  };
  for (const auto& c : cases) {
    const Color got = gradient.Evaluate(c.t);
    // Only red and blue are compared, since both stops have green 0 and alpha 1. Halfway, each of
    // the two is 0.5.
    EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.t;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.t;
  }
}

TEST(ColorGradientTest, WithoutUsableStopsItAnswersASafeColour) {
  EXPECT_EQ(ColorGradient{}.Evaluate(0.5f), Color::White());
  ColorGradient broken;
  // A lone stop whose position is NaN still gives its own colour; white is the answer only when
  // there are no stops.
  broken.keys = {{std::numeric_limits<float>::quiet_NaN(), kBlue}};
  EXPECT_EQ(broken.Evaluate(0.5f), kBlue);
}

}  // namespace
}  // namespace pf
