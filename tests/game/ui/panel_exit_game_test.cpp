/*
 * Checks that the exit popup's close button hides it and also takes it off the shared list of open
 * popups, with 30 steps allowed for each change.
 */
#include "game/ui/panel_exit_game.h"

#include <gtest/gtest.h>

#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class PanelExitGameTest : public test::LevelLoopTest {};

TEST_F(PanelExitGameTest, ItsButtonClosesItLikeAnyPopup) {
  PanelExitGame* popup = ui_->ShowPopup<PanelExitGame>({}, {}, false, true);
  ASSERT_NE(popup, nullptr);
  Step(30);
  TapChild(popup->gameObject(), "ButtonClose");
  Step(30);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(GamePopup::currentPopups.empty());
}

}  // namespace
}  // namespace pinfall
