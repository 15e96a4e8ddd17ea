/*
 * Checks the shade drawn over the whole canvas and the opening it leaves around another object's
 * rectangle. The fixture stretches one dimmer over the canvas, a test points it at a hole, and
 * Draw builds the command list to inspect. A usable hole turns the single rectangle command into a
 * path; a missing, empty or closed hole leaves the plain rectangle.
 */
#include "engine/ui/dimmer_graphic.h"

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

class UiDimmer : public UiTest {
 protected:
  UiDimmer() {
    canvas_ = &MakeCanvas();
    GameObject& shade = MakeRect("Shade", *canvas_, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    dimmer_ = &shade.AddComponent<DimmerGraphic>();
    dimmer_->color = Color(0, 0, 0, 0.6f);
  }
  // The returned reference points into list_, so it is good only until the next call clears and
  // refills the list.
  const DrawCommand& Draw() {
    list_.Clear();
    ui_->BuildDrawList(list_, {0, 0, 540, 960}, nullptr);
    EXPECT_EQ(list_.commands().size(), 1u);
    return list_.commands()[0];
  }
  GameObject* canvas_;
  DimmerGraphic* dimmer_;
  DrawList list_;
};

TEST_F(UiDimmer, WithoutAHoleItShadesTheWholeScreen) {
  const DrawCommand& c = Draw();
  EXPECT_EQ(c.op, DrawOp::Rect);
  // Draw commands have y pointing down, so the canvas's lower-left corner lands at pixel (0, 960).
  EXPECT_EQ(c.transform.Apply(c.a), Vec2(0, 960));
  EXPECT_EQ(c.transform.Apply(c.b), Vec2(540, 0));
  EXPECT_EQ(c.paint.color, Color(0, 0, 0, 0.6f));
}

TEST_F(UiDimmer, AHoleOfNoSizeShadesTheWholeScreenToo) {
  GameObject& hole = MakeRect("Hole", *canvas_, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0});
  dimmer_->hole = hole.GetComponent<RectTransform>();
  EXPECT_EQ(Draw().op, DrawOp::Rect);
}

TEST_F(UiDimmer, AHoleLeavesItsRectangleMovedInByTheMarginsOpen) {
  GameObject& hole = MakeRect("Hole", *canvas_, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {50, 100});
  dimmer_->SetHole(hole.GetComponent<RectTransform>(), {10, 20, 30, 5});
  const DrawCommand& c = Draw();
  ASSERT_EQ(c.op, DrawOp::Path);
  // Under the even-odd rule a point inside both contours counts as outside, which is what leaves
  // the hole unpainted.
  EXPECT_EQ(c.fillRule, FillRule::EvenOdd);
  ASSERT_EQ(c.contourCount, 2u);
  // The hole spans x -50..150, y 50..150: left + 10, top - 20, right - 30, bottom + 5.
  const Vec2* inner = &list_.points()[c.first + 4];
  EXPECT_EQ(inner[0], Vec2(-40, 55));
  EXPECT_EQ(inner[2], Vec2(120, 130));
  // The outer contour is the whole canvas.
  EXPECT_EQ(list_.points()[c.first], Vec2(-360, -640));
  EXPECT_EQ(list_.points()[c.first + 2], Vec2(360, 640));
}

TEST_F(UiDimmer, MarginsThatCloseTheHoleShadeEverything) {
  GameObject& hole = MakeRect("Hole", *canvas_, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {40, 40}, {0, 0});
  // The side margins add up to 50 units on a hole 40 wide, so nothing of the opening is left.
  dimmer_->SetHole(hole.GetComponent<RectTransform>(), {25, 0, 25, 0});
  EXPECT_EQ(Draw().op, DrawOp::Rect);
}

TEST_F(UiDimmer, AHoleWhoseObjectIsDestroyedIsForgotten) {
  GameObject& hole = MakeRect("Hole", *canvas_, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0});
  dimmer_->hole = hole.GetComponent<RectTransform>();
  world().Destroy(hole);
  Step();
  EXPECT_EQ(Draw().op, DrawOp::Rect);
}

}  // namespace
}  // namespace pf::test
