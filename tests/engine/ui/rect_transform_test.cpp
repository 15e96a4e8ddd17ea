/*
 * Checks how anchors, pivot, size and position turn into rectangles, and how a rectangle and its
 * object's Transform are kept in step. A table of hand-worked layouts is run at two view sizes, so
 * that anchoring which only fits one width shows up. The remaining tests cover screen space,
 * positions changed by code between layout passes, and margins. Canvas coordinates have their
 * origin at the canvas centre with y up, so a 720 x 1280 canvas runs from (-360, -640) to (360,
 * 640).
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

// One rectangle and its expected corners. For the top-left badge the anchor point is (-360, 640);
// adding (20, -30) puts its pivot, the top-left corner, at (-340, 610), and the size of 100 x 50
// gives (-340, 560) to (-240, 610). On the wider canvas only x changes.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vec2 scale;
  bool insidePanel;  // laid out in a stretched panel with 20 / 50 unit margins
  // Expected lower-left and upper-right corners in canvas space, for a 720 x 1280 canvas
  // (540 x 960 view) and a 1280 x 1280 one (960 x 960 view).
  Vec2 min720, max720, min1280, max1280;
};

// Worked by hand from: anchor points = parent.min + anchor * parent.size; size = anchor
// span + sizeDelta; pivot = lerp(anchor points, pivot) + anchoredPosition.
const LayoutCase kCases[] = {
    {"fixed box at the centre",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {200, 100},
     {10, 20},
     {1, 1},
     false,
     {-90, -30},
     {110, 70},
     {-90, -30},
     {110, 70}},
    {"corner badge pinned to the top left",
     {0, 1},
     {0, 1},
     {0, 1},
     {100, 50},
     {20, -30},
     {1, 1},
     false,
     {-340, 560},
     {-240, 610},
     {-620, 560},
     {-520, 610}},
    {"full panel with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-40, -100},
     {0, 0},
     {1, 1},
     false,
     {-340, -590},
     {340, 590},
     {-620, -590},
     {620, 590}},
    {"bottom bar stretched across",
     {0, 0},
     {1, 0},
     {.5f, 0},
     {0, 120},
     {0, 10},
     {1, 1},
     false,
     {-360, -630},
     {360, -510},
     {-640, -630},
     {640, -510}},
    {"button hugging the right edge",
     {1, .5f},
     {1, .5f},
     {1, .5f},
     {80, 80},
     {-10, 0},
     {1, 1},
     false,
     {270, -40},
     {350, 40},
     {550, -40},
     {630, 40}},
    {"half-width strip inside the panel",
     {.25f, .5f},
     {.75f, .5f},
     {0, 0},
     {0, 60},
     {0, 0},
     {1, 1},
     true,
     {-170, 0},
     {170, 60},
     {-310, 0},
     {310, 60}},
    {"badge scaled twice about its top-left pivot",
     {0, 1},
     {0, 1},
     {0, 1},
     {100, 50},
     {20, -30},
     {2, 2},
     false,
     {-340, 510},
     {-140, 610},
     {-620, 510},
     {-420, 610}},
};

class UiRectTransformLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Corner 0 is the lower left and corner 2 the upper right; for an unrotated rectangle these two
// fix the other two.
void ExpectCorners(RectTransform& rt, Vec2 min, Vec2 max, const char* what) {
  Vec2 c[4];
  rt.GetCanvasCorners(c);
  EXPECT_NEAR(c[0].x, min.x, 1e-3f) << what;
  EXPECT_NEAR(c[0].y, min.y, 1e-3f) << what;
  EXPECT_NEAR(c[2].x, max.x, 1e-3f) << what;
  EXPECT_NEAR(c[2].y, max.y, 1e-3f) << what;
}

TEST_P(UiRectTransformLayout, CornersFollowTheAnchorsAndPivotAtBothWindowSizes) {
  const LayoutCase& c = GetParam();
  GameObject& canvas = MakeCanvas();
  GameObject* parent = &canvas;
  // The margins leave a panel 680 wide on the 720 canvas, from -340 to 340, so anchors at a
  // quarter and three quarters fall at -170 and 170.
  if (c.insidePanel) parent = &MakeRect("Panel", canvas, {0, 0}, {1, 1}, {.5f, .5f}, {-40, -100}, {0, 0});
  GameObject& o = MakeRect("Subject", *parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
  o.transform().SetLocalScale(c.scale);
  RectTransform& rt = *o.GetComponent<RectTransform>();

  ExpectCorners(rt, c.min720, c.max720, "540 x 960 view");
  // No layout pass is run between the view change and the next check, so the query itself has to
  // take the new view into account.
  input_->SetFallbackViewport({0, 0, 960, 960});
  ExpectCorners(rt, c.min1280, c.max1280, "960 x 960 view");
  // The same layout, reached through the canvas pass rather than a query.
  input_->SetFallbackViewport({0, 0, 540, 960});
  ui_->UpdateLayout();
  ExpectCorners(rt, c.min720, c.max720, "540 x 960 view after the pass");
}

INSTANTIATE_TEST_SUITE_P(UiCases, UiRectTransformLayout, ::testing::ValuesIn(kCases), CaseName());

using UiRectTransform = UiTest;

TEST_F(UiRectTransform, ScreenCornersAreCanvasCornersScaledIntoTheViewWithYUp) {
  GameObject& canvas = MakeCanvas();
  GameObject& o = MakeRect("Badge", canvas, {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30});
  Vec2 c[4];
  o.GetComponent<RectTransform>()->GetScreenCorners(c);
  // (-340, 560) and (-240, 610) at 0.75 pixels per unit around the view's centre (270, 480).
  EXPECT_NEAR(c[0].x, 15, 1e-3f);
  // With y up the corner is 480 + 560 * 0.75 = 900; measured downwards it would be 60. In the same
  // way x is 270 - 340 * 0.75 = 15.
  EXPECT_NEAR(c[0].y, 900, 1e-3f);
  EXPECT_NEAR(c[2].x, 90, 1e-3f);
  EXPECT_NEAR(c[2].y, 937.5f, 1e-3f);
}

TEST_F(UiRectTransform, ATransformMovedByCodeIsTakenOverIntoTheAnchoredPosition) {
  GameObject& canvas = MakeCanvas();
  GameObject& o = MakeRect("Bar", canvas, {0, 1}, {1, 1}, {.5f, 1}, {0, 100}, {0, 0});
  RectTransform& rt = *o.GetComponent<RectTransform>();
  // This pass puts the pivot at the canvas's top edge, 640, the laid-out position that the later
  // move departs from. Moving to 540 is then a shift of 540 - 640 = -100.
  ui_->UpdateLayout();
  EXPECT_EQ(o.transform().localPosition(), Vec2(0, 640));

  // A tween slides the bar down by its own height.
  o.transform().SetLocalPosition({0, 540});
  ui_->UpdateLayout();
  EXPECT_EQ(rt.anchoredPosition, Vec2(0, -100));

  // On a taller view the bar keeps its offset from the top, not its old position.
  input_->SetFallbackViewport({0, 0, 540, 1170});
  ui_->UpdateLayout();
  // At 0.75 pixels per unit the canvas is now 1170 / 0.75 = 1560 high, so its top is at 780 and
  // the bar belongs at 680 rather than at 540.
  EXPECT_NEAR(o.transform().localPosition().y, 1560 / 2.0f - 100, 1e-3f);
}

TEST_F(UiRectTransform, AnAnchoredPositionSetByCodeWinsOverAStaleTransform) {
  GameObject& canvas = MakeCanvas();
  GameObject& o = MakeRect("Box", canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 10}, {0, 0});
  RectTransform& rt = *o.GetComponent<RectTransform>();
  ui_->UpdateLayout();
  // Both values change between two passes, so the next pass has to pick one. The anchored position
  // wins and the (5, 5) is overwritten; with centred anchors and pivot both then read the same.
  o.transform().SetLocalPosition({5, 5});
  rt.anchoredPosition = {30, 40};
  ui_->UpdateLayout();
  EXPECT_EQ(rt.anchoredPosition, Vec2(30, 40));
  EXPECT_EQ(o.transform().localPosition(), Vec2(30, 40));
}

TEST_F(UiRectTransform, OffsetsSetMarginsOfAStretchedPanel) {
  GameObject& canvas = MakeCanvas();
  GameObject& o = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  RectTransform& rt = *o.GetComponent<RectTransform>();
  // Offsets are measured from the matching anchor corners, so right and top margins are negative:
  // 360 - 30 = 330 and 640 - 40 = 600. Unequal margins also move the centre, here to (-10, -10),
  // so the size alone could not express them.
  rt.SetOffsets({10, 20}, {-30, -40});
  EXPECT_EQ(rt.offsetMin(), Vec2(10, 20));
  EXPECT_EQ(rt.offsetMax(), Vec2(-30, -40));
  ExpectCorners(rt, {-350, -620}, {330, 600}, "margins");
}

}  // namespace
}  // namespace pf::test
