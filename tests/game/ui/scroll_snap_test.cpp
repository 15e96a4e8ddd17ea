/*
 * Tests the pagers that snap a scroll view to whole pages: the level list's, opened as a popup,
 * and the skin pages', built in code. Positions are compared in pages, that is the normalized
 * scroll position divided by LengOfSroll, the share of the range one page takes. NumOfPage is the
 * index of the last page, so 13 pages give 12. A drag end or an arrow press sets PageMoveTo at
 * once and starts a glide; IsMoving stays true until the view arrives, so the tests check the
 * chosen page first and the position after settling.
 */
#include "game/ui/scroll_snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/scroll_snap_select_level.h"
#include "game/ui/scroll_view_test.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

// The pager of the shipped level list: 151 levels on 13 pages, so a page is 1/12 of the
// scroll range.
class ScrollSnapTest : public test::LevelLoopTest {
 protected:
  // The current level has to be set before the popup is shown, since the list opens on its page.
  // With twelve levels a page, level 25 falls on page 2, which holds levels 24 to 35, and level
  // 150 on page 12. The pager is settled before it is returned, so each test starts from a resting
  // view.
  ScrollSnapSelectLevel& Open(int currentLevel) {
    SaveLoadData::Data.CurrentLevel = currentLevel;
    SaveLoadData::Data.CurrentLevelMax = 150;
    list_ = ui_->ShowPopup<ScrollViewTest>({}, {}, false, true);
    EXPECT_NE(list_, nullptr);
    ScrollSnapSelectLevel* pager = list_->gameObject().GetComponentInChildren<ScrollSnapSelectLevel>();
    EXPECT_NE(pager, nullptr);
    Settle(*pager);
    return *pager;
  }
  // The limit of 600 frames turns a glide that does not end into a failed check instead of an
  // endless loop.
  void Settle(ScrollSnapBase& pager) {
    for (int i = 0; i < 600 && pager.IsMoving; ++i) Step();
    EXPECT_FALSE(pager.IsMoving) << "the snap ends close to its page";
  }
  // Turns the 0 to 1 scroll position into a page number: on the level list page 2 stands at 2/12,
  // and dividing by 1/12 gives 2.
  static float Pages(ScrollSnapBase& pager) { return pager.Scroll->horizontalNormalizedPosition() / pager.LengOfSroll; }
  /// A drag handed to the pager as the event system would, the view standing at `pages`
  /// when it ends.
  static void DragTo(ScrollSnapBase& pager, float pages) {
    // The view is placed by hand between Begin and End, so the release point is exact and does not
    // depend on pointer distances or frame timing. The target page is chosen on End.
    pf::PointerEvent event;
    event.kind = pf::PointerEventKind::Drag;
    event.dragPhase = pf::DragPhase::Begin;
    pager.OnPointerDrag(event);
    pager.Scroll->SetHorizontalNormalizedPosition(pages * pager.LengOfSroll);
    event.dragPhase = pf::DragPhase::Move;
    pager.OnPointerDrag(event);
    event.dragPhase = pf::DragPhase::End;
    pager.OnPointerDrag(event);
  }
  // The dots are children of GroupIndex in page order, so the page number is also the child index.
  static std::string Dot(ScrollSnapBase& pager, int page) {
    return pager.GroupIndex->transform().GetChild(page)->gameObject().GetComponent<pf::Image>()->sprite;
  }

  ScrollViewTest* list_ = nullptr;
};

TEST_F(ScrollSnapTest, TheListOpensOnThePageOfTheCurrentLevelWithItsDotLit) {
  ScrollSnapSelectLevel& pager = Open(25);
  EXPECT_EQ(pager.NumOfPage, 12);
  EXPECT_EQ(pager.PageMoveTo, 2);
  EXPECT_NEAR(Pages(pager), 2.0f, 0.01f);
  EXPECT_EQ(Dot(pager, 2), pager.SpriteOn);
  EXPECT_EQ(Dot(pager, 1), pager.SpriteOff);
  EXPECT_TRUE(pager.ButtonLeft->activeSelf());
  EXPECT_TRUE(pager.ButtonRight->activeSelf());
  // The button of level 25 shows 26, on the page shown, with the selected background.
  pf::GameObject* button = Child(list_->gameObject(), "25");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetComponent<pf::Image>()->sprite, list_->BgButtonSelect);
  EXPECT_EQ(button->transform().parent(), pager.Scroll->content->transform().GetChild(2));
}

// Starting from page 2, the release point is rounded to the nearest page, and one more step is
// taken in the drag's direction if the view moved far enough. 2.6 rounds to 3 and steps on to 4;
// 1.4 rounds to 1 and steps back to 0. 2.06 still rounds to 2 but steps to 3, while 2.04 stays on
// 2, so the least distance for a step lies between 0.04 and 0.06 of a page.
TEST_F(ScrollSnapTest, AReleaseStepsFromThePageNearestToWhereTheFingerLetGo) {
  struct Case {
    float releasedAt;
    int page;
  };
  for (const Case& c : {Case{2.04f, 2}, Case{2.06f, 3}, Case{2.6f, 4}, Case{1.96f, 2}, Case{1.94f, 1}, Case{1.4f, 0}}) {
    ScrollSnapSelectLevel& pager = Open(25);
    DragTo(pager, c.releasedAt);
    EXPECT_EQ(pager.PageMoveTo, c.page) << "released at " << c.releasedAt;
    EXPECT_TRUE(pager.IsMoving);
    Settle(pager);
    EXPECT_NEAR(Pages(pager), static_cast<float>(c.page), 0.01f) << "released at " << c.releasedAt;
    EXPECT_EQ(Dot(pager, c.page), pager.SpriteOn);
    // The popup is closed so that the next case opens the list afresh on page 2, the start its
    // numbers rely on.
    ui_->ClearPopup();
  }
}

TEST_F(ScrollSnapTest, TheEndsHideTheirArrowAndKeepThePageInRange) {
  ScrollSnapSelectLevel& pager = Open(150);
  EXPECT_EQ(pager.PageMoveTo, 12);
  // ButtonBackRight goes to the next higher page and ButtonBackLeft to the next lower one; at
  // either end the press leaves PageMoveTo as it is.
  pager.ButtonBackRight();
  EXPECT_EQ(pager.PageMoveTo, 12);
  EXPECT_FALSE(pager.ButtonRight->activeSelf());
  // A half goes to the even page, so 11.5 counts as page 12 and the step back gives 11, not 10.
  DragTo(pager, 11.5f);  // past the last page's share, from the last page: one back
  EXPECT_EQ(pager.PageMoveTo, 11);
  EXPECT_TRUE(pager.ButtonRight->activeSelf());
  ui_->ClearPopup();

  ScrollSnapSelectLevel& first = Open(0);
  EXPECT_FALSE(first.ButtonLeft->activeSelf());
  first.ButtonBackLeft();
  EXPECT_EQ(first.PageMoveTo, 0);
  first.ButtonBackRight();
  EXPECT_EQ(first.PageMoveTo, 1);
  EXPECT_TRUE(first.ButtonLeft->activeSelf());
  Settle(first);
  EXPECT_NEAR(Pages(first), 1.0f, 0.01f);
}

// Sends real pointer input through the event system, unlike DragTo, so it also covers the drag
// reaching the pager although the finger goes down over the list's buttons.
TEST_F(ScrollSnapTest, AFingerDraggingTheListLeftTurnsToTheNextPage) {
  ScrollSnapSelectLevel& pager = Open(0);
  pf::RectTransform* view = pager.gameObject().GetComponent<pf::RectTransform>();
  pf::Vec2 corners[4];
  view->GetScreenCorners(corners);
  const pf::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  const float width = corners[2].x - corners[0].x;
  pf::Input& input = pf::Input::Of(engine());
  // Screen corners and pointer input count y from opposite edges, so the height is flipped; dx
  // moves the finger sideways from the middle of the view.
  auto at = [&](float dx) { return pf::Vec2{centre.x + dx, static_cast<float>(kScreenHeight) - centre.y}; };
  input.Push({pf::InputEventType::PointerDown, at(0), {}});
  Step();
  // Five moves of 6% of the width add up to the 30% at which the finger is lifted, so the release
  // itself adds no jump.
  for (int i = 1; i <= 5; ++i) {
    input.Push({pf::InputEventType::PointerMove, at(-width * 0.06f * static_cast<float>(i)), {}});
    Step();
  }
  EXPECT_TRUE(pager.IsDrawing);
  input.Push({pf::InputEventType::PointerUp, at(-width * 0.3f), {}});
  Step();
  EXPECT_FALSE(pager.IsDrawing);
  EXPECT_EQ(pager.PageMoveTo, 1);
  Settle(pager);
  EXPECT_NEAR(Pages(pager), 1.0f, 0.01f);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 0) << "the drag did not press the button under the finger";
}

// Pins the tie rule on both sides: 2.5 goes down to 2 and 3.5 goes up to 4, while 2.49 and 2.51 go
// to their closer page.
TEST_F(ScrollSnapTest, TheNearestPageRoundsHalvesToTheEvenPage) {
  ScrollSnapSelectLevel& pager = Open(0);
  for (const auto& [pages, nearest] :
       {std::pair{2.5f, 2}, std::pair{3.5f, 4}, std::pair{2.49f, 2}, std::pair{2.51f, 3}}) {
    pager.Scroll->SetHorizontalNormalizedPosition(pages * pager.LengOfSroll);
    EXPECT_EQ(pager.NearestPage(), nearest) << pages;
  }
}

TEST_F(ScrollSnapTest, ThePageDataStoredWithTheListIsWhatUpdateChangeDerives) {
  ScrollSnapSelectLevel& pager = Open(0);
  const std::int32_t stored = pager.NumOfPage;
  const float storedLength = pager.LengOfSroll;
  // Switched on first, so that finding it off afterwards shows UpdateChange clears it.
  pager.Scroll->inertia = true;
  pager.UpdateChange();
  EXPECT_EQ(pager.NumOfPage, stored);
  EXPECT_FLOAT_EQ(pager.LengOfSroll, storedLength);
  EXPECT_FALSE(pager.Scroll->inertia) << "only the pager moves the view after a release";
  EXPECT_FALSE(pager.Scroll->vertical);
}

// The skin pages' pager, on a scroll view of three pages made in code.
class SkinPagerTest : public test::LevelLoopTest {
 protected:
  // Builds a 600 wide view over 1800 wide content. The scroll range is 1800 - 600 = 1200, so one
  // page of 600 is 0.5 of it and the last page index is 2. The content's anchors stretch it to the
  // view's height and pin it to the left edge. UpdateChange comes last because it derives the page
  // data from the pages and the content set up before it.
  ScrollSnap& Make() {
    pf::World::ConstructionScope scope(world());
    pf::GameObject& view = world().CreateObject("Pages", &ui_->gamePopupParent->transform());
    pf::RectTransform& viewRect = pf::RectTransform::Ensure(view);
    viewRect.sizeDelta = {600, 400};
    pf::GameObject& content = world().CreateObject("Content", &view.transform());
    pf::RectTransform& contentRect = pf::RectTransform::Ensure(content);
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {0, 1};
    contentRect.pivot = {0, 1};
    contentRect.sizeDelta = {1800, 0};
    for (int i = 0; i < 3; ++i) pf::RectTransform::Ensure(world().CreateObject("Page", &content.transform()));
    pf::ScrollRect& scroll = view.AddComponent<pf::ScrollRect>();
    scroll.content = &contentRect;
    ScrollSnap& pager = view.AddComponent<ScrollSnap>();
    pager.UpdateChange();
    return pager;
  }
};

TEST_F(SkinPagerTest, ItOpensOnThePageOfTheSelectedSkinWithoutGliding) {
  SaveLoadData::Data.IdSkinCharacter = 10;  // nine skins a page: the second page
  ScrollSnap& pager = Make();
  // One frame has to be enough: the view already stands on page 1, at 0.5, and IsMoving is false.
  Step();
  EXPECT_EQ(pager.NumOfPage, 2);
  EXPECT_FLOAT_EQ(pager.LengOfSroll, 0.5f);
  EXPECT_EQ(pager.PageMoveTo, 1);
  EXPECT_NEAR(pager.Scroll->horizontalNormalizedPosition(), 0.5f, 0.001f);
  EXPECT_FALSE(pager.IsMoving);
}

TEST_F(SkinPagerTest, ItGlidesInRealTimeWhileTheGameIsPaused) {
  ScrollSnap& pager = Make();
  Step();
  // Time is stopped only after the pager's first frame; a glide that used scaled time would then
  // never arrive within the 300 frames.
  engine().time().timeScale = 0;
  pager.ButtonBackRight();
  for (int i = 0; i < 300 && pager.IsMoving; ++i) Step();
  EXPECT_FALSE(pager.IsMoving);
  EXPECT_NEAR(pager.Scroll->horizontalNormalizedPosition(), 0.5f, 0.001f);
}

}  // namespace
}  // namespace pinfall
