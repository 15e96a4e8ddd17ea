/*
 * Lays out a panel of equal children as a grid, a row and a column, and checks where they end up.
 * Each test builds the panel, sets the group's fields and only then runs the layout pass, because
 * the corners read afterwards depend on it.
 */
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

class UiLayoutGroup : public UiTest {
 protected:
  // A 400 x 300 panel at the canvas centre with `n` 50 x 50 children.
  LayoutGroup& Panel(int n) {
    // Children are appended to `children_` in creation order, so Corner(i) matches the name only
    // if a test calls this once.
    GameObject& canvas = MakeCanvas();
    panel_ = &MakeRect("Panel", canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 300}, {0, 0});
    for (int i = 0; i < n; ++i)
      children_.push_back(&MakeRect(Str("C", i), *panel_, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 50}, {0, 0}));
    return panel_->AddComponent<LayoutGroup>();
  }
  // Lower-left corner of child i in the panel's space (panel centre at the origin).
  Vec2 Corner(int i) {
    Vec2 c[4];
    children_[static_cast<std::size_t>(i)]->GetComponent<RectTransform>()->GetCanvasCorners(c);
    return c[0];
  }
  GameObject* panel_ = nullptr;
  std::vector<GameObject*> children_;
};

TEST_F(UiLayoutGroup, AGridFillsRowsFromTheTopLeftInsideThePadding) {
  LayoutGroup& g = Panel(7);
  g.kind = LayoutKind::Grid;
  g.cellSize = {80, 60};
  g.spacing = {10, 20};
  g.paddingLeft = 15;
  g.paddingTop = 5;
  ui_->UpdateLayout();
  // (400 - 15 + 10) / 90 = 4 columns. The panel's top-left is (-200, 150).
  EXPECT_EQ(Corner(0), Vec2(-185, 85));
  // The fourth column starts three steps of 80 + 10 after the first: -185 + 270 = 85. The fifth
  // child wraps to the next row, 60 + 20 lower.
  EXPECT_EQ(Corner(3), Vec2(85, 85));
  EXPECT_EQ(Corner(4), Vec2(-185, 5));
  EXPECT_EQ(children_[6]->GetComponent<RectTransform>()->sizeDelta, Vec2(80, 60));
}

TEST_F(UiLayoutGroup, ARowThatFitsItsContentGrowsToHoldEveryChild) {
  LayoutGroup& g = Panel(4);
  g.kind = LayoutKind::Horizontal;
  g.spacing = {10, 0};
  g.paddingLeft = g.paddingRight = 5;
  g.fitContent = true;
  children_[2]->SetActive(false);  // takes no place
  ui_->UpdateLayout();
  // The width becomes 180 instead of 400. The inactive child adds neither its 50 nor a gap, so C3
  // follows C1 directly, one step of 60 further on.
  EXPECT_EQ(panel_->GetComponent<RectTransform>()->rect().w, 5 + 50 + 10 + 50 + 10 + 50 + 5);
  EXPECT_EQ(Corner(1).x - Corner(0).x, 60);
  EXPECT_EQ(Corner(3).x - Corner(1).x, 60);
}

TEST_F(UiLayoutGroup, AColumnStacksChildrenDownwards) {
  LayoutGroup& g = Panel(3);
  g.kind = LayoutKind::Vertical;
  g.spacing = {0, 4};
  ui_->UpdateLayout();
  // The first child hangs from the panel's top: 150 - 50 = 100. Each further one sits 50 + 4
  // lower.
  EXPECT_EQ(Corner(0), Vec2(-200, 100));
  EXPECT_EQ(Corner(1), Vec2(-200, 46));
  EXPECT_EQ(Corner(2), Vec2(-200, -8));
}

}  // namespace
}  // namespace pf::test
