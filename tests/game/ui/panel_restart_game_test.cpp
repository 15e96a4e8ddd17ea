/*
 * Checks that Yes in the restart popup loads the level again and that No leaves it untouched. A
 * reloaded level has the same scene name, so the tests hold a Ref to the level's Marker object: it
 * turns false when that object is destroyed, which tells a fresh load from a level that simply
 * stayed.
 */
#include "game/ui/panel_restart_game.h"

#include <gtest/gtest.h>

#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class PanelRestartGameTest : public test::LevelLoopTest {
 protected:
  PanelRestartGame& Ask() {
    PlayLevel(3);
    PanelRestartGame* popup = ui_->ShowPopup<PanelRestartGame>({}, {}, false, true);
    EXPECT_NE(popup, nullptr);
    Step(30);
    return *popup;
  }
};

TEST_F(PanelRestartGameTest, YesClosesThePopupAndLoadsTheCurrentLevelAfresh) {
  PanelRestartGame& popup = Ask();
  const pf::Ref<pf::GameObject> marker(world().Find("Marker"));
  ASSERT_TRUE(marker);
  // Silences earlier sounds so that ClickHeard() answers for the Yes button.
  StopAllSound();
  TapChild(popup.gameObject(), "ButtonYes");
  EXPECT_TRUE(ClickHeard());
  Step(30);
  EXPECT_EQ(SceneName(), "Level 3");
  EXPECT_FALSE(marker) << "the level was loaded again";
  EXPECT_NE(world().Find("Marker"), nullptr);
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(PanelRestartGameTest, NoOnlyClosesThePopup) {
  PanelRestartGame& popup = Ask();
  const pf::Ref<pf::GameObject> marker(world().Find("Marker"));
  TapChild(popup.gameObject(), "ButtonNo");
  Step(30);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_TRUE(marker) << "the level stays as it is";
  EXPECT_TRUE(PendingScene().empty());
}

}  // namespace
}  // namespace pinfall
