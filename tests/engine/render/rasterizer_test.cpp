#include "engine/render/rasterizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace pf {
namespace {

// Fills contours white over black on a 20 x 20 buffer and reads back grey levels.
class RenderRasterizerTest : public ::testing::Test {
 protected:
  RenderRasterizerTest() : buffer_(20, 20) { buffer_.Clear(Color::Black()); }

  void Fill(std::initializer_list<std::vector<Vec2>> contours, FillRule rule = FillRule::NonZero,
            Color color = Color::White()) {
    raster_.BeginPath();
    for (const auto& c : contours) raster_.AddContour(c);
    PixelShader shader;
    shader.color = color;
    raster_.Fill(buffer_, {0, 0, 20, 20}, rule, shader);
  }
  // Reading red alone is enough, because the colours used here have equal channels.
  float Level(int x, int y) const { return buffer_.ColorAt(x, y).r; }
  static std::vector<Vec2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  }

  PixelBuffer buffer_;
  Rasterizer raster_;
};

TEST_F(RenderRasterizerTest, CoverageIsTheExactAreaOfEachPixelInside) {
  Fill({Box(2.5f, 3.0f, 6.0f, 4.25f)});
  EXPECT_NEAR(Level(2, 3), 0.5f, 1.0f / 255);  // half the pixel's width
  EXPECT_NEAR(Level(3, 3), 1.0f, 1.0f / 255);
  EXPECT_NEAR(Level(3, 4), 0.25f, 1.0f / 255);   // a quarter of its height
  EXPECT_NEAR(Level(2, 4), 0.125f, 1.0f / 255);  // both
  EXPECT_EQ(Level(6, 3), 0.0f);
  EXPECT_EQ(Level(1, 3), 0.0f);
  // A diagonal edge through pixel centres covers half of each pixel it crosses.
  buffer_.Clear(Color::Black());
  Fill({{{10, 10}, {14, 10}, {10, 14}}});
  EXPECT_NEAR(Level(11, 12), 0.5f, 1.0f / 255);
  EXPECT_NEAR(Level(10, 10), 1.0f, 1.0f / 255);
}

TEST_F(RenderRasterizerTest, AConcaveShapeLeavesItsNotchEmpty) {
  // A "U": outer box with a notch cut from the top, as one contour.
  Fill({{{2, 2}, {18, 2}, {18, 18}, {12, 18}, {12, 8}, {8, 8}, {8, 18}, {2, 18}}});
  EXPECT_EQ(Level(10, 12), 0.0f);  // inside the notch
  EXPECT_NEAR(Level(4, 12), 1.0f, 1.0f / 255);
  EXPECT_NEAR(Level(15, 12), 1.0f, 1.0f / 255);
  EXPECT_NEAR(Level(10, 5), 1.0f, 1.0f / 255);
}

TEST_F(RenderRasterizerTest, EvenOddCutsAHoleWhateverTheDirectionWhileNonZeroMergesLikeTurns) {
  const auto outer = Box(2, 2, 18, 18);
  const auto inner = Box(6, 6, 14, 14);  // same direction as the outer box
  // At the centre a ray crosses both boxes. Two crossings are even, so even-odd leaves a hole,
  // while the non-zero rule sums two equal turns to 2 and fills it.
  Fill({outer, inner}, FillRule::EvenOdd);
  EXPECT_EQ(Level(10, 10), 0.0f);
  EXPECT_NEAR(Level(3, 10), 1.0f, 1.0f / 255);
  buffer_.Clear(Color::Black());
  Fill({outer, inner}, FillRule::NonZero);
  EXPECT_NEAR(Level(10, 10), 1.0f, 1.0f / 255);
  buffer_.Clear(Color::Black());
  // Listing the corners backwards turns the inner box the other way, so the windings cancel to 0
  // and the hole appears under the non-zero rule too.
  const std::vector<Vec2> reversed(inner.rbegin(), inner.rend());
  Fill({outer, reversed}, FillRule::NonZero);
  EXPECT_EQ(Level(10, 10), 0.0f);
}

TEST_F(RenderRasterizerTest, OverlappingPiecesOfOnePathBlendOnceNotTwice) {
  Fill({Box(2, 2, 12, 12), Box(8, 8, 18, 18)}, FillRule::NonZero, Color(1, 1, 1, 0.5f));
  // Pixel (10, 10) lies in both boxes. Blending half-transparent white twice would give 0.5 + 0.5
  // x 0.5 = 0.75 instead of 0.5.
  EXPECT_NEAR(Level(10, 10), Level(4, 4), 1.0f / 255);
  EXPECT_NEAR(Level(10, 10), 0.5f, 1.0f / 255);
}

TEST_F(RenderRasterizerTest, ShapesReachingPastTheBufferAreClippedAndStillCorrectInside) {
  Fill({{{-30, -5}, {5, -5}, {5, 30}, {-30, 30}}});
  EXPECT_NEAR(Level(0, 0), 1.0f, 1.0f / 255);
  EXPECT_NEAR(Level(4, 19), 1.0f, 1.0f / 255);
  EXPECT_EQ(Level(5, 10), 0.0f);
  // A triangle whose left edge crosses the buffer's side diagonally.
  buffer_.Clear(Color::Black());
  // The slanted edge is y = x + 10, entering the buffer at (0, 10). It passes through the centre
  // of pixel (5, 15) at (5.5, 15.5), hence the level of one half.
  Fill({{{-10, 0}, {10, 20}, {-10, 20}}});
  EXPECT_NEAR(Level(0, 19), 1.0f, 1.0f / 255);
  EXPECT_NEAR(Level(5, 15), 0.5f, 1.0f / 255);
  EXPECT_EQ(Level(15, 19), 0.0f);
}

TEST_F(RenderRasterizerTest, TheClipRectangleLimitsWhatIsTouched) {
  raster_.BeginPath();
  raster_.AddContour(Box(0, 0, 20, 20));
  PixelShader shader;
  // The clip is given as two corners, not as a corner and a size: {5, 5, 10, 10} covers pixels 5
  // to 9.
  raster_.Fill(buffer_, {5, 5, 10, 10}, FillRule::NonZero, shader);
  EXPECT_NEAR(Level(5, 5), 1.0f, 1.0f / 255);
  EXPECT_NEAR(Level(9, 9), 1.0f, 1.0f / 255);
  EXPECT_EQ(Level(4, 5), 0.0f);
  EXPECT_EQ(Level(10, 9), 0.0f);
}

// Text placed on whole pixels reads its picture texel for texel: a 4 x 3 alpha picture
// with distinct levels, put at several places (partly off the buffer and clipped too),
// must show each texel exactly where it lands and nothing around it.
TEST_F(RenderRasterizerTest, AnAlphaPictureOnWholePixelsShowsEachTexelWhereItLands) {
  const std::uint8_t picture[12] = {10, 40, 80, 120, 160, 200, 240, 255, 0, 60, 90, 30};
  struct Case {
    int x, y;
    IntRect clip;
  };
  const Case cases[] = {
      {5, 6, {0, 0, 20, 20}},    // wholly inside
      {-2, -1, {0, 0, 20, 20}},  // off the top left corner
      {18, 18, {0, 0, 20, 20}},  // off the bottom right corner
      {5, 6, {6, 0, 8, 20}},     // cut by the clip
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
    buffer_.Clear(Color::Black());
    PixelShader shader;
    shader.kind = PixelShader::Kind::ImageAlpha;
    shader.color = Color::White();
    shader.inverse = Affine2{1, 0, 0, 1, static_cast<float>(-c.x), static_cast<float>(-c.y)};
    shader.image = picture;
    shader.imageWidth = 4;
    shader.imageHeight = 3;
    const float x0 = static_cast<float>(c.x), y0 = static_cast<float>(c.y);
    raster_.BeginPath();
    raster_.AddContour(Box(x0, y0, x0 + 4, y0 + 3));
    raster_.Fill(buffer_, c.clip, FillRule::NonZero, shader);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const int u = x - c.x, v = y - c.y;
        const bool shown = u >= 0 && u < 4 && v >= 0 && v < 3 && x >= c.clip.x0 && x < c.clip.x1;
        const float expected = shown ? picture[v * 4 + u] / 255.0f : 0.0f;
        EXPECT_NEAR(Level(x, y), expected, 1.0f / 255) << x << "," << y;
      }
  }
}

TEST_F(RenderRasterizerTest, ALinearShaderRunsBetweenItsColoursAcrossThePixels) {
  raster_.BeginPath();
  raster_.AddContour(Box(0, 0, 20, 20));
  PixelShader shader;
  shader.kind = PixelShader::Kind::Linear;
  shader.color = Color::Black();
  shader.color2 = Color::White();
  shader.gx = 1.0f / 20;  // t = x / 20 at pixel centres
  raster_.Fill(buffer_, {0, 0, 20, 20}, FillRule::NonZero, shader);
  // Black to white makes the level equal to t itself, so pixel 9 with its centre at 9.5 reads 9.5
  // / 20 = 0.475.
  EXPECT_NEAR(Level(0, 3), 0.5f / 20, 1.0f / 255);
  EXPECT_NEAR(Level(9, 3), 9.5f / 20, 1.0f / 255);
  EXPECT_NEAR(Level(19, 3), 19.5f / 20, 1.0f / 255);
}

}  // namespace
}  // namespace pf
