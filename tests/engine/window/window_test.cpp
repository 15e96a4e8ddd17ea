// The window itself needs a display and is exercised by the demo scene test; this file
// covers what runs without one.
#include "engine/window/window.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

TEST(RenderWindowTest, TheWindowOptionReadsWidthByHeightAndRefusesAnythingElse) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  const Case cases[] = {{"540x960", true, 540, 960}, {"720X1280", true, 720, 1280}, {"1920x1080", true, 1920, 1080},
                        {"540", false, 0, 0},        {"x960", false, 0, 0},         {"540x", false, 0, 0},
                        {"-540x960", false, 0, 0},   {"54x96", false, 0, 0},        {"540x96000", false, 0, 0},
                        {"540x960x3", false, 0, 0},  {" 540x960", false, 0, 0},     {"", false, 0, 0}};
  for (const Case& c : cases) {
    int w = -1, h = -1;
    EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      EXPECT_EQ(w, -1) << "outputs stay untouched on failure";
    }
  }
}

}  // namespace
}  // namespace pf
