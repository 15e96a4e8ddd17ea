/*
 * Checks both ways out of the rating prompt: the rate and back buttons each have to replace it
 * with the win panel as the one popup on the stack, and of the two only rating sets IsRated.
 * Prompt() builds the state, and each test taps one button and then compares panels, stack and
 * record.
 */
#include "game/ui/panel_rate.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/ui/panel_win.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class PanelRateTest : public test::LevelLoopTest {
 protected:
  /// A win into level 7 on an unrated record: the hero shows the prompt instead of the win panel.
  PanelRate& Prompt() {
    PlayLevel(6);
    SaveLoadData::Data.CurrentLevel = 7;
    SaveLoadData::Data.Coin = 300;
    PanelRate* prompt = ui_->ShowPopup<PanelRate>();
    EXPECT_NE(prompt, nullptr);
    Step(30);
    return *prompt;
  }
  void ExpectWinPanelAlone(const PanelRate& prompt) {
    EXPECT_FALSE(prompt.gameObject().activeSelf());
    EXPECT_TRUE(Showing("PanelWin"));
    ASSERT_EQ(GamePopup::currentPopups.size(), 1u);
    EXPECT_EQ(GamePopup::Top(), ui_->GetPopup<PanelWin>());
  }
};

TEST_F(PanelRateTest, RatingOpensTheStorePageShowsTheWinPanelAndStopsThePrompt) {
  PanelRate& prompt = Prompt();
  pf::LogCapture log;
  TapChild(prompt.gameObject(), "ButtonRate");
  EXPECT_TRUE(log.Contains("open " + GameConfig::StorePageAddress()));
  ExpectWinPanelAlone(prompt);
  EXPECT_TRUE(Saved().IsRated);
}

TEST_F(PanelRateTest, LaterShowsTheWinPanelAndLeavesThePlayerUnrated) {
  PanelRate& prompt = Prompt();
  TapChild(prompt.gameObject(), "ButtonBack");
  ExpectWinPanelAlone(prompt);
  EXPECT_FALSE(SaveLoadData::Data.IsRated);
  // The win panel counts the last 100 coins up, so 120 frames are enough to go from 200 to the
  // full 300.
  Step(120);
  EXPECT_EQ(ui_->GetPopup<PanelWin>()->TxtCoin->text, "$ 300") << "the win panel counts up as after any win";
}

}  // namespace
}  // namespace pinfall
