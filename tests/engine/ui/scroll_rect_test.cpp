/*
 * Drives a horizontal, page-snapping scroll area with raw pointer events and checks where its
 * content comes to rest. The fixture records page changes and button clicks through listeners, so
 * a test presses, moves, releases and steps the engine, then reads the scroller, the content
 * position and the two lists. Page p sits at content x = -600p, and five pages in a one-page view
 * leave 5 x 600 - 600 = 2400 units to scroll.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace pf::test {
namespace {

// A 600 x 400 pager at the canvas centre with five 600 x 400 pages laid out in a row;
// each page holds a button in its middle.
class UiScrollRect : public UiTest {
 protected:
  UiScrollRect() {
    GameObject& canvas = MakeCanvas();
    GameObject& view = MakeBox("Scroll", canvas, {0, 0}, {600, 400});
    view.AddComponent<RectMask>();
    // Anchor and pivot sit on the view's left edge, so x = 0 shows page 0 and each later page is
    // 600 units further left. The width starts at 0; fitContent on the row lets it grow to the
    // pages' 3000 units.
    GameObject& content = MakeRect("Content", view, {0, .5f}, {0, .5f}, {0, .5f}, {0, 400}, {0, 0});
    LayoutGroup& row = content.AddComponent<LayoutGroup>();
    row.fitContent = true;
    for (int i = 0; i < 5; ++i) {
      GameObject& page = MakeRect("Page" + std::to_string(i), content, {0, 0}, {0, 0}, {.5f, .5f}, {600, 400}, {0, 0});
      GameObject& b = MakeBox("Button" + std::to_string(i), page, {0, 0}, {200, 100});
      b.AddComponent<Button>().onClick.AddListener([this, i] { clicks_.push_back(i); });
    }
    scroll_ = &view.AddComponent<ScrollRect>();
    scroll_->content = content.GetComponent<RectTransform>();
    scroll_->vertical = false;
    scroll_->snapToPages = true;
    scroll_->onPageChanged.AddListener([this](int page) { pages_.push_back(page); });
    content_ = content.GetComponent<RectTransform>();
  }

  // Presses at the canvas centre, moves by `dx` canvas units in `moves` equal steps (one
  // per frame), holds still for `hold` frames, releases, then lets a second pass.
  void Swipe(float dx, int moves, int hold) {
    Push(InputEventType::PointerDown, Window({0, 0}));
    Step();
    for (int i = 1; i <= moves; ++i) {
      Push(InputEventType::PointerMove, Window({dx * static_cast<float>(i) / static_cast<float>(moves), 0}));
      Step();
    }
    // Holding still is what separates a slow drag from a flick: without these frames the release
    // follows right after the last move.
    Step(hold);
    Push(InputEventType::PointerUp, Window({dx, 0}));
    Step(60);
  }

  ScrollRect* scroll_;
  RectTransform* content_;
  std::vector<int> pages_;
  std::vector<int> clicks_;
};

struct SwipeCase {
  const char* name;
  int startPage;
  float dx;  // canvas units; negative drags the content left, towards later pages
  int moves, hold;
  int page;  // expected page after settling
};

const SwipeCase kSwipes[] = {
    {"a quick flick turns one page although it moved a fifth of one", 0, -120, 4, 0, 1},
    {"a quick flick to the right turns back one page", 2, 120, 4, 0, 1},
    {"a slow drag short of half a page falls back", 0, -200, 20, 30, 0},
    {"a slow drag past half a page settles on the next", 0, -400, 20, 30, 1},
    {"a slow drag across two pages settles on the nearest", 1, -1000, 30, 30, 3},
    {"a flick past the last page stays on the last page", 4, -120, 4, 0, 4},
    {"a flick before the first page stays on the first page", 0, 120, 4, 0, 0},
};

class UiScrollRectSwipes : public UiScrollRect, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(UiScrollRectSwipes, AReleaseSettlesExactlyOnAPage) {
  const SwipeCase& c = GetParam();
  scroll_->JumpToPage(c.startPage);
  // Drops whatever the jump may have reported, so that only the swipe's own page changes count.
  pages_.clear();
  Swipe(c.dx, c.moves, c.hold);
  EXPECT_FALSE(scroll_->snapping());
  EXPECT_EQ(scroll_->targetPage(), c.page);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), static_cast<float>(c.page) / 4.0f, 1e-5f);
  EXPECT_NEAR(content_->anchoredPosition.x, -600.0f * static_cast<float>(c.page), 1e-2f);
  // One report for the whole move, even from page 1 to page 3; none when the swipe ends where it
  // began.
  if (c.page != c.startPage) EXPECT_EQ(pages_, std::vector<int>{c.page});
  else EXPECT_TRUE(pages_.empty());
  // The press lands on the start page's button, so this also shows that a drag does not end in a
  // click.
  EXPECT_TRUE(clicks_.empty());
}

INSTANTIATE_TEST_SUITE_P(UiCases, UiScrollRectSwipes, ::testing::ValuesIn(kSwipes), CaseName());

TEST_F(UiScrollRect, TheContentFollowsTheFingerFromThePressDuringADrag) {
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  Push(InputEventType::PointerMove, Window({-150, 30}));
  Step();
  EXPECT_TRUE(scroll_->dragging());
  // The full 150 units count, with nothing held back for the distance needed to recognise a drag.
  EXPECT_NEAR(content_->anchoredPosition.x, -150, 1e-3f);
  EXPECT_EQ(content_->anchoredPosition.y, 0);  // horizontal only
}

TEST_F(UiScrollRect, ATapOnAButtonInsideAPageClicksItAndLeavesThePageAlone) {
  scroll_->JumpToPage(2);
  Tap({10, 5});
  EXPECT_EQ(clicks_, std::vector<int>{2});
  EXPECT_EQ(scroll_->nearestPage(), 2);
}

TEST_F(UiScrollRect, OnlyTheVisiblePageCanBePressed) {
  // Page 1's button is 600 units to the right, outside the masked viewport.
  Tap({600, 0});
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(UiScrollRect, SnappingRunsOnRealTimeWhileTheGameIsPaused) {
  engine().time().timeScale = 0;
  scroll_->SnapToPage(3);
  Step(60);
  EXPECT_FALSE(scroll_->snapping());
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 0.75f, 1e-5f);
}

TEST_F(UiScrollRect, NormalizedPositionsMapPagesAcrossTheHiddenWidth) {
  scroll_->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(content_->anchoredPosition.x, -1200, 1e-3f);
  EXPECT_EQ(scroll_->nearestPage(), 2);
  content_->anchoredPosition.x = -900;   // exactly half way between pages 1 and 2
  EXPECT_EQ(scroll_->nearestPage(), 2);  // halves go to the even page
  // -1500 / 600 is page 2.5, which goes down to 2 while 1.5 went up to 2; rounding halves up would
  // give 3 here.
  content_->anchoredPosition.x = -1500;
  EXPECT_EQ(scroll_->nearestPage(), 2);
}

TEST_F(UiScrollRect, WithoutSnappingAReleasedFlickGlidesOnAndSlowsToAStop) {
  scroll_->snapToPages = false;
  // Page 2 lies at x = -1200, which leaves 1200 units on either side, so the glide has room before
  // it meets an end of the content.
  scroll_->JumpToPage(2);
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  for (int i = 1; i <= 4; ++i) {
    Push(InputEventType::PointerMove, Window({-30.0f * static_cast<float>(i), 0}));
    Step();
  }
  Push(InputEventType::PointerUp, Window({-120, 0}));
  Step();
  const float atRelease = content_->anchoredPosition.x;
  Step(10);
  EXPECT_LT(content_->anchoredPosition.x, atRelease - 50);  // still moving left
  Step(300);
  // Exactly zero, not merely a small speed: otherwise the content could creep on and the last
  // comparison would fail.
  EXPECT_EQ(scroll_->velocity.x, 0);
  const float rest = content_->anchoredPosition.x;
  Step(10);
  EXPECT_EQ(content_->anchoredPosition.x, rest);
}

TEST_F(UiScrollRect, ContentPulledPastItsStartGivesLessThanTheFingerAndSpringsBack) {
  scroll_->snapToPages = false;
  Push(InputEventType::PointerDown, Window({0, 0}));
  Step();
  Push(InputEventType::PointerMove, Window({200, 0}));
  Step();
  EXPECT_GT(content_->anchoredPosition.x, 0);
  EXPECT_LT(content_->anchoredPosition.x, 200);
  Push(InputEventType::PointerUp, Window({200, 0}));
  Step(120);
  EXPECT_NEAR(content_->anchoredPosition.x, 0, 0.5f);
}

}  // namespace
}  // namespace pf::test
