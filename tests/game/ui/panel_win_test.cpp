/*
 * Checks the panel shown after a won level: its coin count, its two offers and the buttons that
 * lead on. Win() plays a level, moves the record one level on, sets the coins and shows the panel,
 * which works from that record. The count starts 100 below the total and runs up to it, and a
 * watched video starts it again. The next button hides the panel and loads the recorded level, in
 * some cases with an interstitial in between. Settle() lets an animation end before a test goes
 * on.
 */
#include "game/ui/panel_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/event_dispatcher.h"
#include "game/core/event_id.h"
#include "game/services/level_up_events.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class PanelWinTest : public test::LevelLoopTest {
 protected:
  /// The level `won` has just been won: the record is advanced as the win routine leaves
  /// it, and the panel shows as the hero shows it.
  PanelWin& Win(int won, int coinsAfter = 100) {
    // The next button loads this level, so it has to exist alongside the one being played.
    AddLevels({won + 1});
    PlayLevel(won);
    SaveLoadData::Data.CurrentLevel = won + 1;
    SaveLoadData::Data.Coin = coinsAfter;
    // The panel takes its numbers from the record as it opens, so level and coins must be set by
    // now: with 350 coins it starts at $ 250.
    PanelWin* panel = ui_->ShowPopup<PanelWin>();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  static std::string Coins(PanelWin& panel) { return panel.TxtCoin->text; }
  // Forces the coin offer, since a showing may otherwise come up with the ad removal.
  static void OfferCoins(PanelWin& panel) {
    panel.ButtonX2Coin->SetActive(true);
    panel.ButtonNoAds->SetActive(false);
  }
  void Settle() { Step(30); }  // the show or hide animation has ended
};

TEST_F(PanelWinTest, TheCoinCounterCountsTheWinsCoinsUpOneStepAFrame) {
  PanelWin& panel = Win(2, 350);
  EXPECT_EQ(Coins(panel), "$ 250");
  std::vector<std::string> shown;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    // Only changes are recorded, so exactly 100 entries running from 251 to 350 prove that no
    // value is skipped. The 20 spare frames show that the count stops at the total.
    if (shown.empty() || shown.back() != Coins(panel)) shown.push_back(Coins(panel));
  }
  ASSERT_EQ(shown.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)], "$ " + std::to_string(251 + i));
}

TEST_F(PanelWinTest, TheCountTakesAHundredStepsOfSixteenMilliseconds) {
  PanelWin& panel = Win(2, 350);
  // 100 steps of 16 ms take 1.6 s, so the count is unfinished at 1.5 s and done at 1.7 s.
  StepSeconds(1.5);
  EXPECT_NE(Coins(panel), "$ 350") << "still counting after 1.5 s";
  StepSeconds(0.2);
  EXPECT_EQ(Coins(panel), "$ 350");
}

TEST_F(PanelWinTest, EachShowingCountsFromItsOwnTotalAndNamesTheLevelJustWon) {
  PanelWin& panel = Win(4, 500);
  EXPECT_EQ(panel.TxtLevel->text, "5") << "the level just won, as the player counts";
  panel.Hide(true);
  SaveLoadData::Data.Coin = 600;
  // The same panel object opens again, now with 600 coins, and has to start at 600 - 100 = 500.
  ui_->ShowPopup<PanelWin>();
  EXPECT_EQ(Coins(panel), "$ 500");
}

// The interstitial goes by the record after the win: winning level 1 moves it to 2 and loads at
// once, while winning level 2 moves it to 3 and shows one first.
struct NextCase {
  const char* name;
  int won;  // CurrentLevel before the win
  bool throughAd;
};

class PanelWinNext : public PanelWinTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(PanelWinNext, LoadsTheNextLevelAfterTheHideAnimationAndAnInterstitialFromLevel3) {
  const NextCase& c = GetParam();
  InterstitialReady();
  PanelWin& panel = Win(c.won);
  Settle();
  TapChild(panel.gameObject(), "ButtonNextLevel");
  EXPECT_EQ(InterstitialsShown(), c.throughAd ? 1u : 0u);
  if (c.throughAd) {
    EXPECT_EQ(API::Instance().PositionAdsViewFull, "ADS_View_LevelCompleted");
    Settle();
    EXPECT_EQ(SceneName(), GameConfig::LevelSceneName(c.won)) << "the level waits for the interstitial";
    InterstitialDisplayedAndClosed();
  }
  Settle();
  EXPECT_EQ(SceneName(), GameConfig::LevelSceneName(c.won + 1));
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(GamePopup::Top(), nullptr);
  // The caption counts from 1, so after winning level 7 the bar shows level 8 as LEVEL 9.
  EXPECT_EQ(TextOf(Child(TopBar(), "TxtLevel")), "LEVEL " + std::to_string(c.won + 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelWinNext,
                         ::testing::Values(NextCase{"WonLevel0", 0, false}, NextCase{"WonLevel1", 1, false},
                                           NextCase{"WonLevel2", 2, true}, NextCase{"WonLevel7", 7, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PanelWinTest, APressOnNextWhileTheLevelIsAlreadyChangingIsIgnored) {
  InterstitialReady();
  PanelWin& panel = Win(5);
  Settle();
  TapChild(panel.gameObject(), "ButtonNextLevel");
  // Calls the handler directly while the first press is still being carried out; a second
  // interstitial would raise the count to 2.
  panel.ButtonNextLevel();
  EXPECT_EQ(InterstitialsShown(), 1u);
}

TEST_F(PanelWinTest, NextAfterTheLastLevelShowsTheAllLevelsDoneNoticeAlone) {
  PanelWin& panel = Win(GameConfig::MAX_LEVEL - 1);
  Settle();
  SaveLoadData::Data.CurrentLevel = GameConfig::MAX_LEVEL;
  TapChild(panel.gameObject(), "ButtonNextLevel");
  Settle();
  EXPECT_TRUE(Showing("PanelUpdating"));
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(GamePopup::currentPopups.size(), 1u);
  // No further level is loaded: the scene stays that of the level just won.
  EXPECT_EQ(SceneName(), "Level 149");
}

TEST_F(PanelWinTest, NextIntoAMilestoneLevelMarksItsLevelUpOnce) {
  PanelWin& panel = Win(10);
  Settle();
  ASSERT_EQ(engine().prefs().GetInt(LevelUpKey(11)), 0);
  TapChild(panel.gameObject(), "ButtonNextLevel");
  EXPECT_EQ(engine().prefs().GetInt(LevelUpKey(11)), 1);
}

// One video is worth 100 coins: 350 becomes 450 in the live record and in the saved copy, and the
// offer changes to the ad removal. A further ButtonWatchAds for the same showing leaves the total
// at 450.
TEST_F(PanelWinTest, TheExtraCoinsVideoAddsAHundredSavesAndCountsAgainOnlyOnce) {
  RewardedReady();
  PanelWin& panel = Win(3, 350);
  OfferCoins(panel);
  Settle();
  TapChild(panel.gameObject(), "ButtonX2Coin");
  EXPECT_EQ(API::Instance().PositionAdsViewVideo, "ADS_Rewarded_ClamCoinComplete");
  EXPECT_EQ(SaveLoadData::Data.Coin, 450);
  EXPECT_EQ(Saved().Coin, 450);
  EXPECT_FALSE(panel.ButtonX2Coin->activeSelf());
  EXPECT_TRUE(panel.ButtonNoAds->activeSelf());
  EXPECT_EQ(Coins(panel), "$ 350") << "counting again from the new total less 100";
  StepSeconds(2);
  EXPECT_EQ(Coins(panel), "$ 450");
  panel.ButtonWatchAds();  // a second reward for the same panel
  EXPECT_EQ(SaveLoadData::Data.Coin, 450);
}

TEST_F(PanelWinTest, WithTheAdRemovalBoughtTheRewardDoesNotBringTheNoAdsButtonBack) {
  SaveLoadData::Data.IsBoughtNoAds = true;
  RewardedReady();
  // OfferCoins() is not needed here, because with the ad removal bought a showing offers the coins
  // anyway.
  PanelWin& panel = Win(3);
  Settle();
  TapChild(panel.gameObject(), "ButtonX2Coin");
  EXPECT_FALSE(panel.ButtonX2Coin->activeSelf());
  EXPECT_FALSE(panel.ButtonNoAds->activeSelf());
}

TEST_F(PanelWinTest, WithoutAVideoReadyTheNoAdvertNoticeShowsOverThePanel) {
  RewardedReady(false);
  PanelWin& panel = Win(3, 350);
  OfferCoins(panel);
  Settle();
  TapChild(panel.gameObject(), "ButtonX2Coin");
  EXPECT_TRUE(Showing("PanelNotInternet"));
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_EQ(SaveLoadData::Data.Coin, 350);
}

TEST_F(PanelWinTest, MostShowingsOfferTheExtraCoinsAndSomeTheAdRemoval) {
  PanelWin& panel = Win(3);
  int coins = 0, noAds = 0;
  for (int showing = 0; showing < 200; ++showing) {
    panel.Hide(true);
    ui_->ShowPopup<PanelWin>();
    ASSERT_NE(panel.ButtonX2Coin->activeSelf(), panel.ButtonNoAds->activeSelf()) << "exactly one offer";
    (panel.ButtonX2Coin->activeSelf() ? coins : noAds) += 1;
  }
  // The offer varies from showing to showing, so a range is checked and not an exact count: 6 to
  // 39 of the 200 may be the ad removal, which is 3 to 19.5 percent.
  EXPECT_GT(noAds, 5);
  EXPECT_LT(noAds, 40);
  EXPECT_EQ(coins + noAds, 200);
}

TEST_F(PanelWinTest, WithTheAdRemovalBoughtEveryShowingOffersTheExtraCoins) {
  SaveLoadData::Data.IsBoughtNoAds = true;
  PanelWin& panel = Win(3);
  for (int showing = 0; showing < 60; ++showing) {
    panel.Hide(true);
    ui_->ShowPopup<PanelWin>();
    ASSERT_TRUE(panel.ButtonX2Coin->activeSelf());
    ASSERT_FALSE(panel.ButtonNoAds->activeSelf());
  }
}

TEST_F(PanelWinTest, TheNoAdsOfferHidesWhenTheAdRemovalIsBought) {
  PanelWin& panel = Win(3);
  panel.ButtonX2Coin->SetActive(false);
  panel.ButtonNoAds->SetActive(true);
  Settle();
  TapChild(panel.gameObject(), "ButtonNoAds");
  // The test posts the purchase event itself, and the open panel has to react to it.
  EventDispatcherExtension::PostEvent(EventID::Bought_No_Ads);
  EXPECT_FALSE(panel.ButtonNoAds->activeSelf());
}

TEST_F(PanelWinTest, HomeClosesThePanelAndGoesToTheLoadingScene) {
  PanelWin& panel = Win(3);
  Settle();
  TapChild(panel.gameObject(), "ButtonHome");
  EXPECT_EQ(SceneName(), "LoadingGame");
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(GamePopup::Top(), nullptr);
}

TEST_F(PanelWinTest, RateOpensTheStorePageAndRemembersIt) {
  PanelWin& panel = Win(3);
  Settle();
  // The capture must start before the tap, because the opened store page is observed through the
  // log.
  pf::LogCapture log;
  TapChild(panel.gameObject(), "ButtonRate");
  EXPECT_TRUE(log.Contains("open " + GameConfig::StorePageAddress()));
  EXPECT_TRUE(SaveLoadData::Data.IsRated);
  EXPECT_TRUE(Saved().IsRated);
  EXPECT_TRUE(panel.gameObject().activeSelf());
}

TEST_F(PanelWinTest, ShareHandsOnTheGamesNameAndStorePage) {
  PanelWin& panel = Win(3);
  Settle();
  pf::LogCapture log;
  TapChild(panel.gameObject(), "ButtonShare");
  EXPECT_TRUE(log.Contains(GameConfig::DisplayName()));
  EXPECT_TRUE(log.Contains(GameConfig::StorePageAddress()));
  EXPECT_FALSE(SaveLoadData::Data.IsRated);
}

}  // namespace
}  // namespace pinfall
