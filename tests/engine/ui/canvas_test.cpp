/*
 * Checks how a canvas derives its pixels-per-unit scale from the view size, and how it maps points
 * between canvas and screen. The scale cases set the input's fallback viewport, change the canvas
 * fields and call UpdateRootRect before they read any result. The other tests cover the point
 * mapping and a view without any area.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

struct ScaleCase {
  const char* name;
  float viewW, viewH;
  CanvasScaleMode mode;
  float match;
  float scale;  // expected pixels per canvas unit
};

// The ratios are taken against a 720 x 1280 reference. Expand keeps the smaller one: a 1080 x 2340
// view gives min(1.5, 1.828) = 1.5, so the canvas is 720 x 1560 units. A match of 0.5 gives the
// geometric mean, sqrt(1.5 * 1.828) = 1.656.
const ScaleCase kScales[] = {
    {"default window", 540, 960, CanvasScaleMode::Expand, 0, 0.75f},
    {"reference size", 720, 1280, CanvasScaleMode::Expand, 0, 1.0f},
    {"tall phone matches the width", 1080, 2340, CanvasScaleMode::Expand, 0, 1.5f},
    {"landscape window matches the height", 1920, 1080, CanvasScaleMode::Expand, 0, 0.84375f},
    {"half way between width and height", 1080, 2340, CanvasScaleMode::MatchWidthOrHeight, 0.5f,
     std::sqrt(1.5f * 2340.0f / 1280.0f)},
    {"match height", 1080, 2340, CanvasScaleMode::MatchWidthOrHeight, 1, 2340.0f / 1280.0f},
};

class UiCanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UiCanvasScale, TheReferenceResolutionIsFittedToTheView) {
  const ScaleCase& c = GetParam();
  input_->SetFallbackViewport({0, 0, c.viewW, c.viewH});
  Canvas& canvas = *MakeCanvas().GetComponent<Canvas>();
  canvas.scaleMode = c.mode;
  canvas.matchWidthOrHeight = c.match;
  canvas.UpdateRootRect();
  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
  EXPECT_NEAR(canvas.size().x, c.viewW / c.scale, 1e-2f);
  EXPECT_NEAR(canvas.size().y, c.viewH / c.scale, 1e-2f);
  if (c.mode == CanvasScaleMode::Expand) {
    // The whole reference area is always on screen.
    EXPECT_GE(canvas.size().x + 1e-2f, 720.0f);
    EXPECT_GE(canvas.size().y + 1e-2f, 1280.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(UiCases, UiCanvasScale, ::testing::ValuesIn(kScales), CaseName());

using UiCanvas = UiTest;

TEST_F(UiCanvas, ScreenAndCanvasPointsMapBothWaysAroundTheViewCentre) {
  Canvas& canvas = *MakeCanvas().GetComponent<Canvas>();
  EXPECT_EQ(canvas.CanvasToScreen({0, 0}), Vec2(270, 480));
  // With 0.75 pixels per unit around (270, 480), x is 270 - 360 * 0.75 = 0 and y is 480 + 640 *
  // 0.75 = 960, so screen y grows upwards.
  EXPECT_EQ(canvas.CanvasToScreen({-360, 640}), Vec2(0, 960));
  EXPECT_EQ(canvas.ScreenToCanvas({540, 0}), Vec2(360, -640));
}

TEST_F(UiCanvas, AZeroSizedViewKeepsTheCanvasFinite) {
  input_->SetFallbackViewport({0, 0, 0, 0});
  Canvas& canvas = *MakeCanvas().GetComponent<Canvas>();
  canvas.UpdateRootRect();
  EXPECT_TRUE(std::isfinite(canvas.scaleFactor()) && canvas.scaleFactor() > 0);
  EXPECT_TRUE(std::isfinite(canvas.size().x) && std::isfinite(canvas.size().y));
}

}  // namespace
}  // namespace pf::test
