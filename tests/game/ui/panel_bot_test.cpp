/*
 * Checks the bottom bar: when its no-ads button shows, and where the skip button leads. The skip
 * tests share one path: set the record, enter a level with PlayLevel, choose whether a video is
 * ready, tap, then read the scene, the record and the open popup. PlayLevel writes the scene of
 * the level it enters, so AddLevels is needed just for the levels a skip should reach.
 */
#include "game/ui/panel_bot.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/event_dispatcher.h"
#include "game/core/event_id.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class PanelBotTest : public test::LevelLoopTest {
 protected:
  pf::GameObject& NoAdsButton() { return *ui_->PanelBot->ButtonNoAds; }
  void Skip() { TapChild(BotBar(), "ButtonNextLevel"); }
  // The stored text as it is, not decoded, so comparing two of them notices a change to any field.
  std::string StoredRecord() { return engine().prefs().GetString(GameConfig::FILE_SAVE_NAME); }
};

struct NoAdsCase {
  const char* name;
  int shield;
  bool bought;
  bool shown;
};

class PanelBotNoAdsButton : public PanelBotTest, public ::testing::WithParamInterface<NoAdsCase> {};

TEST_P(PanelBotNoAdsButton, ShowsOnlyWithoutShieldAndWithoutTheAdRemoval) {
  const NoAdsCase& c = GetParam();
  // Set before PlayLevel, because entering the level resets the bars and the button takes its
  // state from the record then.
  SaveLoadData::Data.ActiveButtonShield = c.shield;
  SaveLoadData::Data.IsBoughtNoAds = c.bought;
  PlayLevel(1);
  EXPECT_EQ(NoAdsButton().activeSelf(), c.shown);
}

// The last argument names each case after its `name` field, which therefore has to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PanelBotNoAdsButton,
                         ::testing::Values(NoAdsCase{"Plain", 0, false, true},
                                           NoAdsCase{"AdRemovalBought", 0, true, false},
                                           NoAdsCase{"ShieldActive", 2, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PanelBotTest, ARewardedSkipGoesToTheNextLevelAndRaisesTheHighestReached) {
  SaveLoadData::Data.CurrentLevelMax = 6;
  AddLevels({7});
  PlayLevel(6);
  // Planted after PlayLevel has already reset the bars, so "LEVEL 8" below can only come from a
  // second reset during the skip.
  ui_->PanelTop->TxtLevel->text = "stale";
  RewardedReady();
  Skip();
  // The fake fires no reward callback, so the level change checked below follows from the request
  // to show the video.
  EXPECT_EQ(VideosShown(), 1u);
  EXPECT_EQ(API::Instance().PositionAdsViewVideo, "ADS_Rewarded_NextLevelIngame");
  EXPECT_EQ(SceneName(), "Level 7");
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 7);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevelMax, 7);
  EXPECT_EQ(Saved().CurrentLevel, 7);
  EXPECT_EQ(Saved().CurrentLevelMax, 7);
  EXPECT_EQ(TextOf(Child(TopBar(), "TxtLevel")), "LEVEL 8") << "the bars were reset for the new level";
}

TEST_F(PanelBotTest, ASkipFromAnOlderLevelKeepsTheHighestReached) {
  // Far above the level played: going from 4 to 5 must leave 20 alone, where the test before
  // raised 6 to 7.
  SaveLoadData::Data.CurrentLevelMax = 20;
  AddLevels({5});
  PlayLevel(4);
  RewardedReady();
  Skip();
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 5);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevelMax, 20);
}

TEST_F(PanelBotTest, SkippingTheLastLevelShowsTheAllLevelsDoneNoticeAndSavesNothing) {
  PlayLevel(GameConfig::MAX_LEVEL);
  // Taken after the level is entered, so a difference at the end could only come from the skip.
  const std::string before = StoredRecord();
  RewardedReady();
  Skip();
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, GameConfig::MAX_LEVEL);
  EXPECT_TRUE(Showing("PanelUpdating"));
  EXPECT_EQ(SceneName(), "Level 150");
  EXPECT_EQ(StoredRecord(), before);
}

TEST_F(PanelBotTest, WithoutAVideoReadyTheNoAdvertNoticeShowsOverTheLevel) {
  PlayLevel(2);
  RewardedReady(false);
  Skip();
  EXPECT_EQ(VideosShown(), 0u);
  EXPECT_TRUE(Showing("PanelNotInternet"));
  // The notice must not hide what lies beneath it.
  EXPECT_FALSE(GamePopup::Top()->isHideLastPopup);
  EXPECT_EQ(SceneName(), "Level 2");
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 2);
}

TEST_F(PanelBotTest, InTestModeTheSkipNeedsNoVideoAndLeavesTheHighestReached) {
  API::Instance().Data.IsModeTest = true;
  SaveLoadData::Data.CurrentLevelMax = 0;
  AddLevels({1});
  PlayLevel(0);
  // With no video to show, a skip that still asked for one would end in the no-advert notice
  // instead of level 1.
  RewardedReady(false);
  Skip();
  EXPECT_EQ(VideosShown(), 0u);
  EXPECT_EQ(SceneName(), "Level 1");
  EXPECT_EQ(Saved().CurrentLevel, 1);
  EXPECT_EQ(Saved().CurrentLevelMax, 0);
}

TEST_F(PanelBotTest, InTestModeSkippingTheLastLevelShowsTheAllLevelsDoneNotice) {
  API::Instance().Data.IsModeTest = true;
  PlayLevel(GameConfig::MAX_LEVEL);
  Skip();
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, GameConfig::MAX_LEVEL);
  EXPECT_TRUE(Showing("PanelUpdating"));
}

TEST_F(PanelBotTest, ASkipToALevelWithoutSceneFileShowsTheAllLevelsDoneNoticeInstead) {
  PlayLevel(4);  // no scene file for level 5
  RewardedReady();
  Skip();
  EXPECT_EQ(SceneName(), "Level 4");
  EXPECT_TRUE(Showing("PanelUpdating"));
}

TEST_F(PanelBotTest, ASkipOverNumbersWithoutSceneFilesLandsOnTheNextShippedLevelAndSavesIt) {
  SaveLoadData::Data.CurrentLevelMax = 6;
  // From level 6 the skip passes over 7 and 8 and lands on 9. The record and the highest reached
  // must follow to 9, not stop at 7, and the label reads one more.
  AddLevels({9});
  PlayLevel(6);  // no scene files for levels 7 and 8
  RewardedReady();
  Skip();
  EXPECT_EQ(SceneName(), "Level 9");
  EXPECT_FALSE(Showing("PanelUpdating"));
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 9);
  EXPECT_EQ(Saved().CurrentLevel, 9);
  EXPECT_EQ(Saved().CurrentLevelMax, 9);
  EXPECT_EQ(TextOf(Child(TopBar(), "TxtLevel")), "LEVEL 10");
}

TEST_F(PanelBotTest, TheNoAdsButtonHidesWhenTheAdRemovalIsBought) {
  PlayLevel(1);
  ASSERT_TRUE(NoAdsButton().activeSelf());
  // The tap matters although it changes nothing yet: it is what makes the bar listen for the
  // purchase. In the next test the tap is ignored, and the same event leaves the button showing.
  TapChild(BotBar(), "ButtonNoAds");
  EXPECT_TRUE(NoAdsButton().activeSelf()) << "nothing is bought yet";
  EventDispatcherExtension::PostEvent(EventID::Bought_No_Ads);
  EXPECT_FALSE(NoAdsButton().activeSelf());
}

TEST_F(PanelBotTest, WhileTheHeroIsDeadSkipAndNoAdsDoNothing) {
  AddLevels({4});
  PlayLevel(3, /*withHero=*/true);
  HeroController::Instance->KillByTrap();
  StopAllSound();
  // A video is ready, so its absence cannot be the reason why the skip does nothing.
  RewardedReady();
  Skip();
  TapChild(BotBar(), "ButtonNoAds");
  EXPECT_EQ(VideosShown(), 0u);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 3);
  EXPECT_EQ(SceneName(), "Level 3");
  EXPECT_FALSE(ClickHeard());
  EventDispatcherExtension::PostEvent(EventID::Bought_No_Ads);
  EXPECT_TRUE(NoAdsButton().activeSelf()) << "the press registered nothing";
}

}  // namespace
}  // namespace pinfall
