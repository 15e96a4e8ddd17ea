/*
 * Measures and renders text with the project's own fonts, then with a font folder that does not
 * exist. Cached runs age by calls to EndFrame rather than by a clock, so a test can let seconds
 * pass in a plain loop.
 */
#include "engine/render/font_cache.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"

namespace pf {
namespace {

const std::filesystem::path kFonts = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "fonts";

TEST(RenderFontCacheTest, MeasuredTextGrowsWithItsLengthSizeAndLines) {
  FontCache fonts(kFonts);
  const Vec2 one = fonts.Measure("W", 20, false);
  const Vec2 three = fonts.Measure("WWW", 20, false);
  EXPECT_GT(one.x, 5);
  EXPECT_NEAR(three.x, 3 * one.x, one.x * 0.5f);
  EXPECT_GT(fonts.Measure("W", 40, false).y, one.y * 1.8f);
  EXPECT_GT(fonts.Measure("WWW", 20, true).x, three.x);
  const Vec2 wrapped = fonts.Measure("one two three four", 20, false, 60);
  EXPECT_LE(wrapped.x, 60.5f);
  // More than 2.5 times the height of one line means the text broke into at least three lines.
  EXPECT_GT(wrapped.y, one.y * 2.5f);
}

TEST(RenderFontCacheTest, RunsNotDrawnForAFewSecondsAreDropped) {
  FontCache fonts(kFonts);
  for (int frame = 0; frame < 120; ++frame) {
    fonts.Render("score " + std::to_string(frame), 24, false, 0, TextAlign::Left);  // a counting score
    fonts.Render("LEVEL 7", 24, true, 0, TextAlign::Center);                        // a fixed title
    fonts.EndFrame();
  }
  // By now every score has been drawn once and the title 120 times. Only the title is drawn from
  // here on, so even the last score goes unused for 240 frames and just one run remains.
  for (int frame = 0; frame < 240; ++frame) {
    fonts.Render("LEVEL 7", 24, true, 0, TextAlign::Center);
    fonts.EndFrame();
  }
  EXPECT_EQ(fonts.cachedRuns(), 1u);
}

TEST(RenderFontCacheTest, WithoutItsFontsTextIsOffAndSaysSoOnce) {
  test::QuietErrors quiet;
  // Set up before the cache, so the message is caught whether it comes from the constructor or
  // from the first use.
  LogCapture log;
  FontCache fonts("/nonexistent/fonts");
  EXPECT_EQ(fonts.Render("hello", 20, false, 0, TextAlign::Left), nullptr);
  EXPECT_EQ(fonts.Render("again", 20, false, 0, TextAlign::Left), nullptr);
  EXPECT_EQ(fonts.Measure("hello", 20, false), (Vec2{0, 0}));
  EXPECT_EQ(log.Count("text is off"), 1);
}

}  // namespace
}  // namespace pf
