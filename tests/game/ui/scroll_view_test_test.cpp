/*
 * Opens the level list from the home screen's button and closes it by its back button or by
 * Escape, either of which must hide the list and leave the home screen on top of the popup stack.
 */
#include "game/ui/scroll_view_test.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/ui/panel_home.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

// The level list over the home screen, as the home screen's level button opens it.
class ScrollViewTestTest : public test::LevelLoopTest {
 protected:
  PanelHome& Home() {
    PanelHome* home = ui_->ShowPopup<PanelHome>();
    pf::Log::SetStderrLevel(pf::LogLevel::Off);  // its first run looks for a level scene
    Step(2);
    pf::Log::SetStderrLevel(pf::LogLevel::Error);
    ui_->ShowPopup<PanelHome>();
    Step(30);
    return *home;
  }
  // Goes through the real button rather than ShowPopup, so the home screen lies beneath the list
  // on the stack.
  ScrollViewTest& List(PanelHome& home) {
    TapChild(home.gameObject(), "ButtonPanelSelectLevel");
    Step(30);
    ScrollViewTest* list = ui_->GetPopup<ScrollViewTest>();
    EXPECT_TRUE(list->gameObject().activeSelf());
    return *list;
  }
  void ExpectBackHome(ScrollViewTest& list, PanelHome& home) {
    EXPECT_FALSE(list.gameObject().activeSelf());
    EXPECT_TRUE(home.gameObject().activeSelf());
    EXPECT_EQ(GamePopup::Top(), &home);
  }
};

TEST_F(ScrollViewTestTest, BackClicksAndReturnsToTheHomeScreen) {
  PanelHome& home = Home();
  ScrollViewTest& list = List(home);
  // Silences the tap that opened the list, so the click heard next belongs to ButtonBack.
  StopAllSound();
  TapChild(list.gameObject(), "ButtonBack");
  EXPECT_TRUE(ClickHeard());
  Step(30);
  ExpectBackHome(list, home);
}

TEST_F(ScrollViewTestTest, TheBackKeyClosesTheListBeforeItAsksToQuit) {
  PanelHome& home = Home();
  ScrollViewTest& list = List(home);
  // A single press must be used up by the list; if it also reached the home screen, the quit
  // question would show.
  pf::Input::Of(engine()).Push({pf::InputEventType::KeyDown, {}, "Escape"});
  Step(30);
  ExpectBackHome(list, home);
  EXPECT_FALSE(Showing("PanelQuitGame"));
}

}  // namespace
}  // namespace pinfall
