/*
 * Tests the popup shown after a lost level: replaying, skipping ahead for a rewarded video, going
 * home and rating. The helper Lose starts the level, sets the coins, shows the popup and waits out
 * its animation; the test then taps one button and checks the scene, the popups and the saved
 * record. Replaying and skipping load their scene only after the popup has hidden, so those tests
 * run more steps before they look at it.
 */
#include "game/ui/panel_lose.h"

#include <gtest/gtest.h>

#include <string>

#include "game/services/level_up_events.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class PanelLoseTest : public test::LevelLoopTest {
 protected:
  /// Level `level` has been lost: the panel shows as the hero's lose routine shows it.
  PanelLose& Lose(int level, int coins = 120) {
    PlayLevel(level);
    // Set between the level start and the showing, so that the popup finds this total.
    SaveLoadData::Data.Coin = coins;
    PanelLose* panel = ui_->ShowPopup<PanelLose>();
    EXPECT_NE(panel, nullptr);
    Step(30);  // the show animation has ended
    return *panel;
  }
  // An object of the loaded level scene. The reference turns false when the object is destroyed,
  // which reveals a reload even though the scene name stays the same.
  pf::Ref<pf::GameObject> Marker() { return pf::Ref<pf::GameObject>(world().Find("Marker")); }
  void Settle() { Step(30); }
};

TEST_F(PanelLoseTest, ShowsTheLevelAsThePlayerCountsItAndTheCoinTotal) {
  PanelLose& panel = Lose(0, 120);
  // Levels count from 0 in the data, so level 0 reads 1.
  EXPECT_EQ(panel.TxtLevel->text, "1");
  EXPECT_EQ(panel.TxtCoin->text, "$ 120");
  EXPECT_TRUE(panel.BoderCoin->activeSelf());
}

struct ReplayCase {
  const char* name;
  int level;
  bool throughAd;
};

class PanelLoseReplay : public PanelLoseTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(PanelLoseReplay, ReloadsTheLevelAfterTheHideAnimationAndAnInterstitialFromLevel3) {
  const ReplayCase& c = GetParam();
  // An advert is ready in every case, so a count of 0 for levels 0 and 2 comes from the level and
  // not from a lack of adverts.
  InterstitialReady();
  PanelLose& panel = Lose(c.level);
  const pf::Ref<pf::GameObject> before = Marker();
  const std::string record = engine().prefs().GetString(GameConfig::FILE_SAVE_NAME);
  TapChild(panel.gameObject(), "ButtonRePlay");
  EXPECT_EQ(InterstitialsShown(), c.throughAd ? 1u : 0u);
  if (c.throughAd) {
    EXPECT_EQ(API::Instance().PositionAdsViewFull, "ADS_View_LevelFailed");
    // Waiting alone must not reload the level; it goes on only once the advert has closed.
    Settle();
    EXPECT_TRUE(before) << "the level waits for the interstitial";
    InterstitialDisplayedAndClosed();
  }
  Settle();
  EXPECT_FALSE(before);
  EXPECT_EQ(SceneName(), GameConfig::LevelSceneName(c.level));
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(GamePopup::Top(), nullptr);
  EXPECT_EQ(engine().prefs().GetString(GameConfig::FILE_SAVE_NAME), record) << "nothing saved";
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelLoseReplay,
                         ::testing::Values(ReplayCase{"Level0", 0, false}, ReplayCase{"Level2", 2, false},
                                           ReplayCase{"Level3", 3, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PanelLoseTest, ARewardedSkipGoesToTheNextLevelWithoutRaisingTheHighestReached) {
  // Level 10 is also the highest reached, and it stays at 10 after the move to 11. The skip in the
  // bar during a level differs: from 6 it raises the highest to 7.
  SaveLoadData::Data.CurrentLevelMax = 10;
  AddLevels({11});
  RewardedReady();
  PanelLose& panel = Lose(10);
  TapChild(panel.gameObject(), "ButtonNextLevel");
  EXPECT_EQ(API::Instance().PositionAdsViewVideo, "ADS_Rewarded_NextLevelFailed");
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 11);
  EXPECT_EQ(Saved().CurrentLevel, 11);
  EXPECT_EQ(Saved().CurrentLevelMax, 10);
  // The milestone has a key of its own, outside the save record.
  EXPECT_EQ(engine().prefs().GetInt(LevelUpKey(11)), 1) << "the milestone of level 11";
  Settle();
  EXPECT_EQ(SceneName(), "Level 11");
  EXPECT_EQ(GamePopup::Top(), nullptr);
  EXPECT_EQ(TextOf(Child(TopBar(), "TxtLevel")), "LEVEL 12");
}

TEST_F(PanelLoseTest, SkippingFromTheLastLevelShowsTheAllLevelsDoneNoticeAndSavesNothing) {
  RewardedReady();
  PanelLose& panel = Lose(GameConfig::MAX_LEVEL);
  // Taken after the level has started, so a later difference can only come from the skip.
  const std::string record = engine().prefs().GetString(GameConfig::FILE_SAVE_NAME);
  TapChild(panel.gameObject(), "ButtonNextLevel");
  Settle();
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, GameConfig::MAX_LEVEL);
  EXPECT_TRUE(Showing("PanelUpdating"));
  EXPECT_EQ(engine().prefs().GetString(GameConfig::FILE_SAVE_NAME), record);
}

TEST_F(PanelLoseTest, WithoutAVideoReadyTheNoAdvertNoticeShowsOverThePanel) {
  RewardedReady(false);
  PanelLose& panel = Lose(5);
  TapChild(panel.gameObject(), "ButtonNextLevel");
  EXPECT_TRUE(Showing("PanelNotInternet"));
  // The panel must stay beneath the notice, so that the player can still replay or go home.
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 5);
}

TEST_F(PanelLoseTest, HomeClosesThePanelAndGoesToTheLoadingScene) {
  PanelLose& panel = Lose(5);
  TapChild(panel.gameObject(), "ButtonHome");
  // Checked without the extra steps that replay and skip take, so the scene and the panel must
  // change with the tap.
  EXPECT_EQ(SceneName(), "LoadingGame");
  EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(PanelLoseTest, RateRemembersThatThePlayerRated) {
  PanelLose& panel = Lose(5);
  TapChild(panel.gameObject(), "ButtonRate");
  // Read from the saved record, so the answer outlasts the session.
  EXPECT_TRUE(Saved().IsRated);
}

}  // namespace
}  // namespace pinfall
