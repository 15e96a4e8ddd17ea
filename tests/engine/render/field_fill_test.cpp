// FieldFill: a field drawn where it rises above its levels, read back from pixels. A round
// bump (1 - d^2 / R^2, R in nodes) has a known contour for every level, so what is filled
// can be measured against the disc it should be.
#include "engine/render/field_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pf {
namespace {

constexpr int kSize = 64;
constexpr Color kBackground = Color::FromRgb(0x000000);

// A square grid of `nodes` per side holding one round bump of radius `radius` nodes.
std::vector<float> Bump(int nodes, float radius) {
  std::vector<float> values(static_cast<std::size_t>(nodes) * static_cast<std::size_t>(nodes));
  const float c = static_cast<float>(nodes - 1) * 0.5f;
  for (int j = 0; j < nodes; ++j)
    for (int i = 0; i < nodes; ++i) {
      const float dx = static_cast<float>(i) - c, dy = static_cast<float>(j) - c;
      values[static_cast<std::size_t>(j) * nodes + i] = std::max(0.0f, 1.0f - (dx * dx + dy * dy) / (radius * radius));
    }
  return values;
}

// How far each pixel moved from the background toward white, summed: the area filled.
float FilledArea(const PixelBuffer& picture) {
  float area = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) area += picture.ColorAt(x, y).g;
  return area;
}

struct Drawn {
  PixelBuffer picture{kSize, kSize};
  FieldFill fill;
  Drawn() { picture.Clear(kBackground); }
  void Fill(std::span<const float> values, int nodes, const Affine2& gridToPixels, std::span<const FieldBand> bands) {
    fill.Fill(picture, {0, 0, kSize, kSize}, FieldGrid{values, nodes, nodes, gridToPixels}, bands);
  }
};

TEST(FieldFillTest, ALevelFillsTheDiscItsContourBoundsWithASoftEdge) {
  struct Case {
    float level;
    float cellPixels;
    float tolerance;  // share of the disc; coarse nodes sit below the curved bump between them
  };
  for (const Case c : {Case{0.2f, 2, 0.02f}, Case{0.5f, 2, 0.02f}, Case{0.8f, 2, 0.03f}, Case{0.5f, 5, 0.06f},
                       Case{0.3f, 0.8f, 0.02f}}) {
    // The bump spans 20 pixels of radius whatever the node spacing.
    const float radius = 20.0f / c.cellPixels;
    const int nodes = 2 * static_cast<int>(std::ceil(radius)) + 3;
    const std::vector<float> values = Bump(nodes, radius);
    const float half = static_cast<float>(nodes - 1) * 0.5f * c.cellPixels;
    const Affine2 place{c.cellPixels, 0, 0, c.cellPixels, 32 - half, 32 - half};
    const FieldBand band{c.level, 0, Color::White()};
    Drawn d;
    d.Fill(values, nodes, place, {&band, 1});
    const float contour = 20.0f * std::sqrt(1.0f - c.level);
    const float disc = std::numbers::pi_v<float> * contour * contour;
    EXPECT_NEAR(FilledArea(d.picture), disc, disc * c.tolerance) << "level " << c.level << ", cell " << c.cellPixels;
    EXPECT_EQ(d.picture.At(32, 32), 0xFFFFFFFFu) << "the middle is filled whole";
    EXPECT_EQ(d.picture.At(1, 1), 0xFF000000u) << "a corner is untouched";
    // Along a row through the middle the edge pixel is a blend, not a step.
    int soft = 0;
    for (int x = 32; x < kSize; ++x) {
      const float g = d.picture.ColorAt(x, 32).g;
      soft += g > 0.05f && g < 0.95f ? 1 : 0;
    }
    EXPECT_GE(soft, 1) << "level " << c.level;
    EXPECT_LE(soft, 2) << "level " << c.level;
    const IntRect box = d.fill.lastBox();
    EXPECT_LE(box.x0, static_cast<int>(32 - contour)) << "the box holds what was drawn";
    EXPECT_GE(box.x1, static_cast<int>(32 + contour));
  }
}

TEST(FieldFillTest, AnEdgeBandLeavesTheInsideToTheBandAboveIt) {
  const std::vector<float> values = Bump(21, 10);
  const Affine2 place{3, 0, 0, 3, 2, 2};  // node 10 at pixel 32
  // The edge ring is red; the body, half see-through, must show the background through
  // it, not the red.
  const FieldBand bands[] = {{0.2f, 0.5f, Color(1, 0, 0)}, {0.5f, 0, Color(0, 1, 0, 0.5f)}};
  Drawn d;
  d.Fill(values, 21, place, bands);
  const Color middle = d.picture.ColorAt(32, 32);
  EXPECT_NEAR(middle.r, 0, 1.0f / 255);
  EXPECT_NEAR(middle.g, 0.5f, 1.0f / 255);
  // Radius 30 * sqrt(1 - level) pixels: the ring lies between 21.2 and 26.8.
  const Color ring = d.picture.ColorAt(32 + 24, 32);
  EXPECT_GT(ring.r, 0.99f);
  EXPECT_LT(ring.g, 0.01f);
}

TEST(FieldFillTest, ATurnedGridDrawsWhatTheUprightOneDoes) {
  // A quarter turn of a round bump about its middle is the same picture; the upright
  // grid is drawn by runs of cells, the turned one pixel by pixel over its box. (No pixel
  // centre falls on a node line: there the slope, and so the soft edge, depends on the
  // side the pixel is taken from.)
  const std::vector<float> values = Bump(21, 9);
  const FieldBand bands[] = {{0.1f, 0.4f, Color(0.2f, 0.3f, 0.9f, 0.8f)}, {0.4f, 0, Color(0.9f, 0.9f, 0.2f, 0.7f)}};
  Drawn upright, turned;
  upright.Fill(values, 21, Affine2{2.4f, 0, 0, 2.4f, 8, 8}, bands);
  turned.Fill(values, 21, Affine2{0, 2.4f, -2.4f, 0, 56, 8}, bands);
  int worst = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::uint32_t p = upright.picture.At(x, y), q = turned.picture.At(x, y);
      for (int shift : {0, 8, 16})
        worst =
            std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
    }
  EXPECT_LE(worst, 1);
  EXPECT_GT(FilledArea(upright.picture), 100.0f) << "something was drawn";
}

TEST(FieldFillTest, AMaskLimitsTheFillEvenWhereEveryBandCoversWhole) {
  // The middle of the bump is deep (every band covers it whole), the case drawn without
  // sampling; a mask over the left half must still keep the right half clear.
  const std::vector<float> values = Bump(21, 10);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(kSize) * kSize, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize / 2; ++x) mask[static_cast<std::size_t>(y) * kSize + x] = 255;
  const FieldBand band{0.3f, 0, Color::White()};
  for (const MaskInteraction use : {MaskInteraction::VisibleInsideMask, MaskInteraction::VisibleOutsideMask}) {
    Drawn d;
    d.fill.Fill(d.picture, {0, 0, kSize, kSize}, FieldGrid{values, 21, 21, Affine2{3, 0, 0, 3, 2, 2}}, {&band, 1},
                MaskUse{mask.data(), kSize, use});
    const bool inside = use == MaskInteraction::VisibleInsideMask;
    EXPECT_EQ(d.picture.At(28, 32), inside ? 0xFFFFFFFFu : 0xFF000000u);
    EXPECT_EQ(d.picture.At(36, 32), inside ? 0xFF000000u : 0xFFFFFFFFu);
  }
}

TEST(FieldFillTest, NothingIsDrawnForAFieldBelowEveryLevelOrAGridThatDoesNotAddUp) {
  const std::vector<float> flat(25, 0.1f);
  const std::vector<float> bump = Bump(5, 2);
  const FieldBand band{0.5f, 0, Color::White()};
  struct Case {
    const char* what;
    std::span<const float> values;
    int columns, rows;
  };
  for (const Case& c : {Case{"below the level", flat, 5, 5}, Case{"one column", bump, 1, 25},
                        Case{"fewer values than nodes", std::span<const float>(bump).first(20), 5, 5}}) {
    Drawn d;
    d.fill.Fill(d.picture, {0, 0, kSize, kSize}, FieldGrid{c.values, c.columns, c.rows, Affine2{10, 0, 0, 10, 5, 5}},
                {&band, 1});
    EXPECT_EQ(FilledArea(d.picture), 0.0f) << c.what;
    EXPECT_TRUE(d.fill.lastBox().Empty()) << c.what;
  }
}

}  // namespace
}  // namespace pf
