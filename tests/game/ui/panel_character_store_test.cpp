/*
 * Checks the skin store: how it draws locked, new and owned skins, how coins or rewarded videos
 * buy one, and how it holds the game clock. Most tests arrange the save record first, open the
 * store, tap a skin and then the buy button, and compare the labels with both the live and the
 * saved record. The store sets the time scale to 0 while it is open, so its own preview and
 * notices have to run on real time. Closing it gives the clock back, unless another store is still
 * open beneath.
 */
#include "game/ui/panel_character_store.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/hero_controller.h"
#include "game/ui/panel_coin_store.h"
#include "tests/game/ui/skin_store_test_support.h"

namespace pinfall {
namespace {

class PanelCharacterStoreTest : public test::SkinStoreTest {};

// A fresh save owns skin 0 alone, which gives "1/5". The other four are locked, and the badge
// tells the ones paid with videos (1 and 3) from the ones paid with coins (2 and 4).
TEST_F(PanelCharacterStoreTest, AFreshSaveShowsOneOfFiveWithTheTickOnSkinZeroAndLocksWithAdBadgesElsewhere) {
  PanelCharacterStore& store = OpenStore();
  EXPECT_EQ(Label(store.TxtCountSinActive), "1/5");
  EXPECT_EQ(Label(store.TxtCoin), "0");
  EXPECT_FALSE(Shown(store.ButtonBuy));
  CharaterIDButton& first = SkinButtonOf(store, 0);
  EXPECT_FALSE(Shown(first.IconLock));
  EXPECT_FALSE(Shown(first.IconNew));
  // The tick and the select button are single objects that move from skin to skin, so their parent
  // tells which skin is marked.
  EXPECT_EQ(store.IconSelectSkin->transform().parent(), &first.transform());
  EXPECT_EQ(store.SelectButton->transform().parent(), &first.transform());
  const struct {
    int skin;
    bool adBadge;
  } locked[] = {{1, true}, {2, false}, {3, true}, {4, false}};
  for (const auto& c : locked) {
    CharaterIDButton& button = SkinButtonOf(store, c.skin);
    EXPECT_TRUE(Shown(button.IconLock)) << c.skin;
    // The ad badge is the first child of the lock icon, so the order of the lock's children
    // matters to this check.
    EXPECT_EQ(button.IconLock->transform().GetChild(0)->gameObject().activeSelf(), c.adBadge) << c.skin;
    EXPECT_EQ(button.IdSkinCharacter, c.skin);
    EXPECT_EQ(button.SkinPreview->skinName(), store.skins[static_cast<std::size_t>(c.skin)]);
  }
}

TEST_F(PanelCharacterStoreTest, GameTimeStandsStillWhileOpenAndTheButtonsAreSetUpAfterATenthOfARealSecond) {
  // Opened by hand here, because the test has to look at the buttons before their set-up has run.
  PanelCharacterStore* store = ui_->ShowPopup<PanelCharacterStore>({}, {}, true, true);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(engine().time().timeScale, 0.0f);
  Step(3);
  // "Purple" is what the button's preview wears until the set-up gives it its own skin, which for
  // skin 3 is "Orange". Finding "Orange" already here would mean the set-up did not wait.
  EXPECT_EQ(SkinButtonOf(*store, 3).SkinPreview->skinName(), "Purple") << "set up before 0.1 s";
  StepSeconds(0.1);
  EXPECT_EQ(SkinButtonOf(*store, 3).SkinPreview->skinName(), "Orange");
  EXPECT_EQ(store->previewSelect->animationName(), store->Idle);
  // Two real seconds take the preview from Idle to Walk. With the time scale at 0, an animation
  // driven by game time would still be at its first frame.
  StepSeconds(2.0);
  EXPECT_EQ(store->previewSelect->animationName(), store->Walk) << "the preview moves at time scale 0";
  EXPECT_EQ(engine().time().timeScale, 0.0f);

  TapChild(store->gameObject(), "ButtonBack");
  StepSeconds(0.5);
  EXPECT_FALSE(Showing("PanelCharacterStore"));
  EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(PanelCharacterStoreTest, TooFewCoinsShowTheNotEnoughCoinsNoticeAndKeepTheCoins) {
  // The skin costs 1000, so 500 coins fall short and the purchase must leave coins, status and
  // selection as they were.
  SaveLoadData::Data.Coin = 500;
  PanelCharacterStore& store = OpenStore();
  TapSkin(store, kCoinSkin);
  ASSERT_TRUE(Shown(store.ButtonBuy));
  // The buy button carries both a coin price and a video price, and the selected skin decides
  // which of the two is shown.
  EXPECT_TRUE(Shown(store.BuyCoin));
  EXPECT_FALSE(Shown(store.WatchAds));
  EXPECT_EQ(Label(store.TxtCoinPrice), std::to_string(kCoinPrice));
  TapBuy(store);
  EXPECT_TRUE(Shown(store.Notification));
  EXPECT_EQ(SaveLoadData::Data.Coin, 500);
  EXPECT_EQ(Entry(kCoinSkin).StatusSkin, -1);
  EXPECT_EQ(SaveLoadData::Data.IdSkinCharacter, 0);
  EXPECT_EQ(skinPosts_, 0);
  // The notice has to time itself in real seconds: game time is frozen while the store is open, so
  // a timer on it would never run out.
  StepSeconds(PanelCharacterStore::kNoticeSeconds + 0.1);
  EXPECT_FALSE(Shown(store.Notification)) << "the notice goes in real time";
}

// 1500 coins less the price of 1000 leave 500. Buying also selects, so one tap changes the
// balance, the owned count, the tick and the saved skin, and posts a single skin change.
TEST_F(PanelCharacterStoreTest, BuyingWithCoinsSelectsTheSkinAndTheHeroWearsItInTheNextLevel) {
  SaveLoadData::Data.Coin = 1500;
  PanelCharacterStore& store = OpenStore();
  TapSkin(store, kCoinSkin);
  TapBuy(store);
  EXPECT_EQ(SaveLoadData::Data.Coin, 500);
  EXPECT_EQ(Label(store.TxtCoin), "500");
  EXPECT_EQ(Label(store.TxtCountSinActive), "2/5");
  EXPECT_FALSE(Shown(store.ButtonBuy));
  EXPECT_FALSE(Shown(SkinButtonOf(store, kCoinSkin).IconLock));
  EXPECT_EQ(store.IconSelectSkin->transform().parent(), &SkinButtonOf(store, kCoinSkin).transform());
  EXPECT_EQ(skinPosts_, 1);
  const SaveLoadData saved = Saved();
  EXPECT_EQ(saved.Coin, 500);
  EXPECT_EQ(saved.CountSkin, 2);
  EXPECT_EQ(saved.IdSkinCharacter, kCoinSkin);
  EXPECT_EQ(saved.PlayerData[kCoinSkin].StatusSkin, 1);

  // The store is closed before the level is played, since the clock stands still while it is open.
  TapChild(store.gameObject(), "ButtonBack");
  StepSeconds(0.5);
  PlayLevel(3, true);
  ASSERT_TRUE(HeroController::Instance);
  // The hero reads the selected skin when the level starts, so the purchase has to have reached
  // the save record by then.
  EXPECT_EQ(HeroController::Instance->skeletonAnimation->skinName(), "Green");
}

TEST_F(PanelCharacterStoreTest, AnAdSkinCountsEachRewardedVideoAndTheLastOneUnlocksAndSelectsIt) {
  RewardedReady();
  PanelCharacterStore& store = OpenStore();
  TapSkin(store, kAdSkin);
  ASSERT_TRUE(Shown(store.WatchAds));
  EXPECT_FALSE(Shown(store.BuyCoin));
  EXPECT_EQ(Label(store.TxtAdsCount), "0/3");
  for (int watched = 1; watched <= kAdPrice; ++watched) {
    TapBuy(store);
    EXPECT_EQ(Label(store.TxtAdsCount), std::to_string(watched) + "/3");
    EXPECT_EQ(Saved().PlayerData[kAdSkin].CountWatchAds, watched);
    // The status stays at -1 after videos 1 and 2 and turns to 1 with the third, which is also the
    // moment of the single skin post. In the store there is no halfway status 0 as there is in the
    // offer.
    EXPECT_EQ(Entry(kAdSkin).StatusSkin, watched < kAdPrice ? -1 : 1) << watched;
    EXPECT_EQ(skinPosts_, watched < kAdPrice ? 0 : 1) << watched;
  }
  EXPECT_EQ(VideosShown(), 3u);
  EXPECT_EQ(API::Instance().PositionAdsViewVideo, "ADS_Rewarded_BuySkinCharacterStore");
  EXPECT_EQ(SaveLoadData::Data.IdSkinCharacter, kAdSkin);
  EXPECT_EQ(Saved().CountSkin, 2);
  EXPECT_FALSE(Shown(store.ButtonBuy));
  EXPECT_EQ(store.previewSelect->skinName(), "Blue");
}

// The missing video shows its own notice, not the one for too few coins, and the count stays at
// "0/3".
TEST_F(PanelCharacterStoreTest, WithoutARewardedVideoTheNoVideoNoticeShowsAndNothingCounts) {
  RewardedReady(false);
  PanelCharacterStore& store = OpenStore();
  TapSkin(store, kAdSkin);
  TapBuy(store);
  EXPECT_TRUE(Shown(store.NotificationNotInternet));
  EXPECT_EQ(Entry(kAdSkin).CountWatchAds, 0);
  EXPECT_EQ(VideosShown(), 0u);
  EXPECT_EQ(Label(store.TxtAdsCount), "0/3");
}

TEST_F(PanelCharacterStoreTest, TappingAnOwnedSkinSelectsItAndPostsTheSkinChangeWhileAnOfferedSkinKeepsItsNewMark) {
  Entry(3).StatusSkin = 0;  // unlocked through the skin offer
  // The owned count is kept as a number of its own beside the entries, so unlocking an entry by
  // hand means raising it too.
  SaveLoadData::Data.CountSkin = 2;
  PanelCharacterStore& store = OpenStore();
  CharaterIDButton& offered = SkinButtonOf(store, 3);
  EXPECT_TRUE(Shown(offered.IconNew));
  EXPECT_FALSE(Shown(offered.IconLock));
  TapSkin(store, 3);
  EXPECT_EQ(skinPosts_, 1);
  EXPECT_EQ(Saved().IdSkinCharacter, 3);
  // Selecting an unlocked skin does not turn its status from 0 to 1, which is why the new mark is
  // still shown after the tap.
  EXPECT_EQ(Entry(3).StatusSkin, 0);
  EXPECT_TRUE(Shown(offered.IconNew));
  EXPECT_FALSE(Shown(store.ButtonBuy));
  EXPECT_EQ(store.SelectButton->transform().parent(), &offered.transform());
  EXPECT_EQ(store.IconSelectSkin->transform().parent(), &offered.transform());
  EXPECT_EQ(store.previewSelect->skinName(), "Orange");
  EXPECT_EQ(store.previewSelect->animationName(), store.Happy);

  // Going back to skin 0 is a change like any other and posts again, which makes two posts in all.
  TapSkin(store, 0);
  EXPECT_EQ(skinPosts_, 2);
  EXPECT_EQ(Saved().IdSkinCharacter, 0);
}

TEST_F(PanelCharacterStoreTest, TheCoinBalanceFollowsCoinChanges) {
  PanelCharacterStore& store = OpenStore();
  // No step is run between the change and the check, so the label has to follow the coin change
  // itself and not a later update.
  SaveLoadData::AddCoin(250);
  EXPECT_EQ(Label(store.TxtCoin), "250");
}

}  // namespace
}  // namespace pinfall

namespace pinfall {
namespace {

// Opens the store over a running level, where freezing the clock matters because the hero and the
// level would otherwise go on beneath it.
TEST_F(PanelCharacterStoreTest, TheTopBarsStoreButtonOpensTheStoreOverTheLevel) {
  PlayLevel(2, true);
  TapChild(TopBar(), "ButtonPanelCharacter");
  StepSeconds(0.5);
  EXPECT_TRUE(Showing("PanelCharacterStore"));
  EXPECT_EQ(engine().time().timeScale, 0.0f);
}

}  // namespace
}  // namespace pinfall

namespace pinfall {
namespace {

TEST_F(PanelCharacterStoreTest, TheLevelStaysFrozenThroughTheCoinStoreUntilTheLastStoreCloses) {
  PlayLevel(2, true);
  TapChild(TopBar(), "ButtonPanelCharacter");
  StepSeconds(0.5);
  PanelCharacterStore* store = world().FindObjectOfType<PanelCharacterStore>();
  ASSERT_NE(store, nullptr);
  // The second store opens on top of the first, so two popups now want the clock stopped at once.
  TapChild(store->gameObject(), "ButtonCoin");
  StepSeconds(0.5);
  ASSERT_TRUE(Showing("PanelCoinStore"));
  EXPECT_EQ(engine().time().timeScale, 0.0f) << "hazards must not run while the player shops";

  PanelCoinStore* coinStore = world().FindObjectOfType<PanelCoinStore>();
  ASSERT_NE(coinStore, nullptr);
  TapChild(coinStore->gameObject(), "ButtonBack");
  StepSeconds(0.5);
  EXPECT_FALSE(Showing("PanelCoinStore"));
  ASSERT_TRUE(Showing("PanelCharacterStore"));
  // Closing the upper store must leave the clock alone, because the store beneath is still open.
  // Simply setting the scale to 1 on every close would let the level run on here.
  EXPECT_EQ(engine().time().timeScale, 0.0f);

  TapChild(store->gameObject(), "ButtonBack");
  StepSeconds(0.5);
  EXPECT_FALSE(Showing("PanelCharacterStore"));
  // With the last store gone the time scale is 1 again and the level continues.
  EXPECT_EQ(engine().time().timeScale, 1.0f);
}

}  // namespace
}  // namespace pinfall
