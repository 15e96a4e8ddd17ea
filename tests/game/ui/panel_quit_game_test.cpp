/*
 * Drives the quit question with simulated Escape presses and button taps, and reads the result
 * from the popup stack, the shown panels and the engine's quitRequested flag. The first three
 * tests bring up the home screen with Home(), raise the question with Escape() and then check or
 * answer it; the last one presses the key over a lost level and over an empty stack. Frames are
 * stepped after the input, because popups take several frames to appear or hide.
 */
#include "game/ui/panel_quit_game.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/ui/panel_home.h"
#include "game/ui/panel_lose.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

// The back key (Escape) on the home screen, as after a Home button.
class PanelQuitGameTest : public test::LevelLoopTest {
 protected:
  // Shows the panel twice: the first pass runs two frames with stderr logging off, then logging
  // goes back to Error, and the second ShowPopup with 30 frames leaves a settled screen.
  PanelHome& Home() {
    PanelHome* home = ui_->ShowPopup<PanelHome>();
    pf::Log::SetStderrLevel(pf::LogLevel::Off);  // its first run looks for a level scene
    Step(2);
    pf::Log::SetStderrLevel(pf::LogLevel::Error);
    ui_->ShowPopup<PanelHome>();
    Step(30);
    return *home;
  }
  // Press and release go into separate frames, so the key is down for one whole frame; the 30
  // frames after the release let a popup finish its animation.
  void Escape() {
    pf::Input::Of(engine()).Push({pf::InputEventType::KeyDown, {}, "Escape"});
    Step();
    pf::Input::Of(engine()).Push({pf::InputEventType::KeyUp, {}, "Escape"});
    Step(30);
  }
  PanelQuitGame* Quit() { return ui_->GetPopup<PanelQuitGame>(); }
  bool QuitShown() { return Showing("PanelQuitGame"); }
};

TEST_F(PanelQuitGameTest, TheBackKeyOnTheHomeScreenAsksBeforeQuitting) {
  PanelHome& home = Home();
  Escape();
  ASSERT_TRUE(QuitShown());
  EXPECT_TRUE(home.gameObject().activeSelf()) << "the home screen stays beneath";
  EXPECT_EQ(GamePopup::Top(), Quit());
  EXPECT_FALSE(engine().quitRequested());
}

TEST_F(PanelQuitGameTest, YesQuitsTheGame) {
  Home();
  Escape();
  TapChild(Quit()->gameObject(), "ButtonYes");
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(PanelQuitGameTest, NoOrTheBackKeyAgainKeepsPlayingOnTheHomeScreen) {
  // Each pass clears the stack at its end, so the second Home() does not start on leftovers of the
  // first.
  for (bool byKey : {false, true}) {
    PanelHome& home = Home();
    Escape();
    ASSERT_TRUE(QuitShown());
    // This press meets the quit popup on top of the stack, so it has to close the question rather
    // than ask again.
    if (byKey) Escape();
    else TapChild(Quit()->gameObject(), "ButtonNo");
    Step(30);  // the hide animation
    EXPECT_FALSE(QuitShown()) << (byKey ? "back key" : "No");
    EXPECT_TRUE(home.gameObject().activeSelf());
    EXPECT_EQ(GamePopup::Top(), &home);
    EXPECT_FALSE(engine().quitRequested());
    ui_->ClearPopup();
  }
}

TEST_F(PanelQuitGameTest, TheBackKeyLeavesPopupsThatDoNotTakeItAlone) {
  PlayLevel(2);
  PanelLose* lose = ui_->ShowPopup<PanelLose>();
  Step(30);
  Escape();
  EXPECT_TRUE(lose->gameObject().activeSelf()) << "the lose panel is the only way on from a lost level";
  EXPECT_FALSE(QuitShown());
  ui_->ClearPopup();
  Escape();  // nothing on the stack: nothing happens
  EXPECT_FALSE(QuitShown());
  EXPECT_FALSE(engine().quitRequested());
}

}  // namespace
}  // namespace pinfall
