/*
 * Checks the size and place of the first window, the test whether a remembered place can still be
 * used, and the file that carries the place from one run to the next. The three steps are tested
 * separately, with plain rectangles for displays, so no real window is needed.
 */
#include "engine/window/window_placement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

TEST(WindowPlacement, TheFirstWindowIsPortraitAtMost85PercentTallCentredWithItsTitleBarOnScreen) {
  struct Case {
    const char* name;
    WindowRect usable;
    WindowRect expected;
  };
  // Sizes and offsets drop their fractions. For the first case 1053 x 0.85 gives 895, 895 x 9 / 16
  // gives 503, x is (1920 - 503) / 2 = 708 and y is 27 + (1053 - 895) / 2 = 106.
  const Case cases[] = {
      {"full_hd_with_a_top_panel", {0, 27, 1920, 1053}, {708, 106, 503, 895}},
      {"second_display_to_the_right", {1920, 0, 2560, 1440}, {2856, 108, 688, 1224}},
      {"small_laptop", {0, 0, 1366, 728}, {509, 55, 347, 618}},
      // So short that 85 % would push the title bar off: the window gives way instead.
      {"very_short", {0, 0, 800, 200}, {355, 40, 90, 160}},
      // Narrower than 9:16 of its height: the width decides.
      {"narrow_portrait_screen", {0, 0, 300, 1000}, {0, 233, 300, 533}},
  };
  for (const Case& c : cases) {
    const WindowRect fitted = FitFirstWindow(c.usable);
    EXPECT_EQ(fitted, c.expected) << c.name << ": got " << fitted.x << "," << fitted.y << " " << fitted.w << "x"
                                  << fitted.h;
    EXPECT_GE(fitted.y - kTitleBarAllowance, c.usable.y) << c.name << ": the title bar is on screen";
    EXPECT_LE(fitted.y + fitted.h, c.usable.y + c.usable.h) << c.name;
    EXPECT_LE(fitted.h, static_cast<int>(c.usable.h * 0.85f)) << c.name;
  }
}

TEST(WindowPlacement, ARememberedPlaceIsUsedOnlyWhileADisplayStillHoldsItWithItsTitleBar) {
  const std::vector<WindowRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  EXPECT_TRUE(PlacementFits({100, 100, 500, 900}, displays));
  EXPECT_TRUE(PlacementFits({2000, 50, 500, 900}, displays)) << "on the second display";
  EXPECT_FALSE(PlacementFits({100, 10, 500, 900}, displays)) << "title bar above the top";
  // The window would run from 1700 to 2200, past the first display's right edge at 1920; lying on
  // both displays together is not enough.
  EXPECT_FALSE(PlacementFits({1700, 100, 500, 900}, displays)) << "across two displays";
  EXPECT_FALSE(PlacementFits({4000, 100, 500, 900}, displays)) << "on a display that went";
  EXPECT_FALSE(PlacementFits({100, 100, 0, 900}, displays));
  EXPECT_FALSE(PlacementFits({100, 100, 500, 900}, {}));
}

TEST(WindowPlacement, ThePlaceSurvivesARunAndABrokenFileIsIgnored) {
  test::TempDir dir;
  // The state folder is not created here, so the write has to make it.
  const auto file = dir.path() / "state" / "window.json";
  EXPECT_FALSE(ReadWindowPlacement(file).has_value());
  ASSERT_TRUE(WriteWindowPlacement(file, {12, 80, 506, 900}));
  EXPECT_EQ(ReadWindowPlacement(file), (WindowRect{12, 80, 506, 900}));
  for (const char* text :
       {"", "{", "[]", R"({"x": 1, "y": 2, "width": 3})", R"({"x": 1, "y": 2, "width": 3, "height": "4"})",
        R"({"x": 1, "y": 2, "width": 3, "height": 1e12})"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // read. Each pass replaces the previous content.
    std::ofstream(file) << text;
    EXPECT_FALSE(ReadWindowPlacement(file).has_value()) << text;
  }
}

}  // namespace
}  // namespace pf
