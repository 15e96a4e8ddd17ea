/*
 * Draws a two-point line across the small picture and reads single pixels to check its colour
 * blend, its coordinate space and its handling of bad indices. The tests change the line's fields
 * between calls to Draw, and the next picture must show the new values.
 */
#include "engine/render/line_renderer.h"

#include "tests/engine/render/render_fixture.h"

namespace pf {
namespace {

class RenderLineTest : public test::RenderFixture {
 protected:
  // At 10 pixels per unit the line covers columns 15 to 74, and its width of 0.6 makes it 6 pixels
  // high, rows 77 to 82.
  LineRenderer& MakeLine() {
    auto& line = world().CreateObject("line").AddComponent<LineRenderer>();
    line.positions = {{-3, 0}, {3, 0}};
    line.startWidth = line.endWidth = 0.6f;
    return line;
  }
};

TEST_F(RenderLineTest, ItsColourRunsFromTheFirstPointToTheLast) {
  LineRenderer& line = MakeLine();
  line.startColor = Color::FromRgb(0xFF0000);
  line.endColor = Color::FromRgb(0x0000FF);
  Draw();
  const Color left = At(16, 80), middle = At(45, 80), right = At(74, 80);
  EXPECT_GT(left.r, 0.9f);
  EXPECT_LT(left.b, 0.1f);
  EXPECT_GT(right.b, 0.9f);
  EXPECT_NEAR(middle.r, 0.5f, 0.05f);
  EXPECT_TRUE(test::Near(At(45, 73), test::kSky));
}

TEST_F(RenderLineTest, LocalPointsFollowTheObjectWorldPointsDoNot) {
  LineRenderer& line = MakeLine();
  line.startColor = line.endColor = Color::FromRgb(0xFF0000);
  line.transform().SetPosition({0, 4});  // 40 pixels up
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), Color::FromRgb(0xFF0000)));
  line.useWorldSpace = false;
  Draw();
  EXPECT_TRUE(test::Near(At(45, 80), test::kSky));
  EXPECT_TRUE(test::Near(At(45, 40), Color::FromRgb(0xFF0000)));
}

TEST_F(RenderLineTest, PointsOutsideTheListAreLoggedAndLeftAlone) {
  test::QuietErrors quiet;
  LogCapture log;
  LineRenderer& line = MakeLine();
  line.SetPositionCount(3);
  line.SetPosition(2, {1, 1});
  line.SetPosition(3, {9, 9});
  EXPECT_EQ(line.GetPosition(2), (Vec2{1, 1}));
  EXPECT_EQ(line.GetPosition(-1), (Vec2{0, 0}));
  EXPECT_EQ(line.positionCount(), 3);
  // The two lines come from the write at index 3 and the read at -1.
  EXPECT_EQ(log.Count("outside its 3 points"), 2);
  line.SetPositionCount(0);
  Draw();  // nothing to draw, nothing to fail
  EXPECT_TRUE(test::Near(At(45, 80), test::kSky));
}

}  // namespace
}  // namespace pf
