/*
 * Checks the skin offer that can come up after a won level, and how it hands on to the win panel.
 * WinInto takes the real route: it plays the level before, wins it with the hero and waits for
 * whichever popup follows. OfferSkin skips that route and opens the offer for a chosen skin, so
 * the button tests do not depend on the choice of skin. Both work on the shared save record, where
 * StatusSkin is -1 for a locked skin, 0 for one unlocked but not yet selected in the offer, and 1
 * for an owned one.
 */
#include "game/ui/panel_character_store_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hero/hero_controller.h"
#include "game/hero/hero_state.h"
#include "tests/game/ui/skin_store_test_support.h"

namespace pinfall {
namespace {

class PanelCharacterStoreInfoTest : public test::SkinStoreTest {
 protected:
  /// Plays the level before `reached` and wins it with the hero, as far as the popup.
  void WinInto(int reached) {
    // With `reached` 10 this plays level 9, so the win moves CurrentLevel to 10 and the popup is
    // chosen for level 10. The assertion below returns from this helper alone; the calling test
    // still runs its own checks.
    AddLevels({reached});
    PlayLevel(reached - 1, true);
    ASSERT_TRUE(HeroController::Instance);
    HeroController::Instance->ChangeState(HeroState::Happy);
    StepSeconds(3.3);
  }
  PanelCharacterStoreInfo& Offer() { return *ui_->GetPopup<PanelCharacterStoreInfo>(); }
  /// The offer for `skin` as the win routine opens it.
  PanelCharacterStoreInfo& OfferSkin(int skin) {
    PanelCharacterStoreInfo* offer = ui_->ShowPopup<PanelCharacterStoreInfo>({}, {}, true, true);
    EXPECT_NE(offer, nullptr);
    // The skin is handed over after the popup is shown, so the texts and preview are read only
    // after this call and the wait that follows.
    offer->InitDataPanelCharater(skin);
    StepSeconds(0.5);
    return *offer;
  }
  // The same button watches a video while the price is not reached and selects the skin
  // afterwards, so a tap's effect depends on the videos counted so far.
  void TapMain(PanelCharacterStoreInfo& offer) { TapChild(offer.gameObject(), "ButtonWatchAds"); }
};

struct OfferCase {
  const char* name;
  int reached;      // CurrentLevel after the win
  int lastOffered;  // IdSkinShowWatchAds before
  // Skins set to StatusSkin 1 before the win, which the walk has to pass over.
  std::vector<int> owned;
  int offered;  // -1: the win panel
  // The saved IdSkinShowWatchAds after the win; it is 0 again when the walk finds nothing, so a
  // later offer can start from the first skin.
  int lastOfferedAfter;
};

class OfferChoice : public PanelCharacterStoreInfoTest, public ::testing::WithParamInterface<OfferCase> {};

// The walk starts behind the last offered skin and stops at the first locked ad skin. From 1 at
// level 15 it passes skin 2, which is sold for coins, and offers 3. From 3 at level 20 nothing is
// left, so the win panel shows and 0 is saved.
TEST_P(OfferChoice, WinsIntoMultiplesOfFiveOfferTheNextLockedAdSkinOrShowTheWinPanel) {
  const OfferCase& c = GetParam();
  SaveLoadData::Data.IdSkinShowWatchAds = c.lastOffered;
  for (int skin : c.owned) Entry(skin).StatusSkin = 1;
  WinInto(c.reached);
  EXPECT_EQ(Showing("PanelCharacterStoreInfo"), c.offered >= 0);
  EXPECT_EQ(Showing("PanelWin"), c.offered < 0);
  EXPECT_EQ(Saved().IdSkinShowWatchAds, c.lastOfferedAfter);
  if (c.offered >= 0) {
    PanelCharacterStoreInfo& offer = Offer();
    EXPECT_EQ(offer._idSkinChar, c.offered);
    EXPECT_EQ(offer.previewSelect->skinName(), offer.skins[static_cast<std::size_t>(c.offered)]);
    // The price belongs to the skin: kAdSkin needs kAdPrice videos, the other ad skin 5.
    EXPECT_EQ(offer.TxtCountWatchAds->text, "0/" + std::to_string(c.offered == kAdSkin ? kAdPrice : 5));
    EXPECT_TRUE(offer.AdsActive->activeSelf());
    EXPECT_FALSE(offer.BtnSelect->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferChoice,
                         ::testing::Values(OfferCase{"level10_offers_the_first_ad_skin", 10, 0, {}, 1, 1},
                                           OfferCase{"level15_walks_on_past_the_last_offer", 15, 1, {}, 3, 3},
                                           OfferCase{"past_the_last_ad_skin_the_walk_starts_over", 20, 3, {}, -1, 0},
                                           OfferCase{"owned_ad_skins_are_skipped", 10, 0, {1}, 3, 3},
                                           OfferCase{"every_ad_skin_owned_shows_the_win_panel", 10, 0, {1, 3}, -1, 0},
                                           OfferCase{
                                               "a_level_that_is_no_multiple_of_five_offers_nothing", 11, 0, {}, -1, 0}),
                         [](const ::testing::TestParamInfo<OfferCase>& p) { return std::string(p.param.name); });

// 37 is no multiple of five, so no skin offer is due here that could compete with the rate popup.
TEST_F(PanelCharacterStoreInfoTest, OnAnUnratedSaveLevel37ShowsTheRatePopupAndNoOffer) {
  WinInto(37);
  EXPECT_TRUE(Showing("PanelRate"));
  EXPECT_FALSE(Showing("PanelCharacterStoreInfo"));
}

TEST_F(PanelCharacterStoreInfoTest, WatchingToThePriceUnlocksAsNewAndSelectGoesOnToTheWinPanelWithoutASkinPost) {
  RewardedReady();
  PanelCharacterStoreInfo& offer = OfferSkin(kAdSkin);
  // One tap is one finished video, and the count is saved after each, so progress such as 2/3 is
  // already in the record before the price is reached.
  for (int watched = 1; watched <= kAdPrice; ++watched) {
    TapMain(offer);
    EXPECT_EQ(offer.TxtCountWatchAds->text, std::to_string(watched) + "/3");
    EXPECT_EQ(Saved().PlayerData[kAdSkin].CountWatchAds, watched);
  }
  EXPECT_EQ(API::Instance().PositionAdsViewVideo, "ADS_Rewarded_BuySkinCharacterStore");
  EXPECT_EQ(VideosShown(), 3u);
  EXPECT_TRUE(offer.BtnSelect->activeSelf());
  EXPECT_FALSE(offer.AdsActive->activeSelf());
  // Reaching the price unlocks without selecting: the status goes from -1 to 0 and the skin count
  // from 1 to 2, while the button changes from watching to selecting.
  EXPECT_EQ(Saved().PlayerData[kAdSkin].StatusSkin, 0);
  EXPECT_EQ(Saved().CountSkin, 2);
  EXPECT_EQ(offer.previewSelect->animationName(), offer.Happy);

  TapMain(offer);
  EXPECT_EQ(VideosShown(), 3u) << "selecting watches no more videos";
  EXPECT_EQ(Saved().PlayerData[kAdSkin].StatusSkin, 1);
  EXPECT_EQ(Saved().IdSkinCharacter, kAdSkin);
  EXPECT_EQ(skinPosts_, 0) << "the next level starts with the new skin";
  EXPECT_TRUE(Showing("PanelWin"));
  EXPECT_FALSE(Showing("PanelCharacterStoreInfo"));
}

TEST_F(PanelCharacterStoreInfoTest, NoThanksGoesOnToTheWinPanelAndChangesNothing) {
  RewardedReady();
  PanelCharacterStoreInfo& offer = OfferSkin(3);
  TapChild(offer.gameObject(), "ButtonNoThank");
  EXPECT_TRUE(Showing("PanelWin"));
  EXPECT_FALSE(Showing("PanelCharacterStoreInfo"));
  EXPECT_EQ(Entry(3).CountWatchAds, 0);
  EXPECT_EQ(Entry(3).StatusSkin, -1);
  EXPECT_EQ(VideosShown(), 0u);
}

TEST_F(PanelCharacterStoreInfoTest, WithoutARewardedVideoTheNoVideoNoticeShowsAndNothingCounts) {
  RewardedReady(false);
  PanelCharacterStoreInfo& offer = OfferSkin(kAdSkin);
  TapMain(offer);
  EXPECT_TRUE(offer.NotInternet->activeSelf());
  EXPECT_EQ(Entry(kAdSkin).CountWatchAds, 0);
  EXPECT_EQ(offer.TxtCountWatchAds->text, "0/3");
}

TEST_F(PanelCharacterStoreInfoTest, AdsWatchedInTheOfferCountInTheStoreWhichUnlocksWithStatusOne) {
  RewardedReady();
  PanelCharacterStoreInfo& offer = OfferSkin(kAdSkin);
  TapMain(offer);
  TapChild(offer.gameObject(), "ButtonNoThank");
  // Declining has opened the win panel, which is cleared away before the store is opened.
  ui_->ClearPopup();
  StepSeconds(0.5);

  PanelCharacterStore& store = OpenStore();
  TapSkin(store, kAdSkin);
  EXPECT_EQ(Label(store.TxtAdsCount), "1/3");
  // The video from the offer already counts, so two more reach the price of 3. The store then sets
  // the status straight to 1, selects the skin and posts the change once, where the offer stops at
  // 0 and waits for a further tap.
  TapBuy(store);
  TapBuy(store);
  EXPECT_EQ(Saved().PlayerData[kAdSkin].StatusSkin, 1);
  EXPECT_EQ(Saved().PlayerData[kAdSkin].CountWatchAds, 3);
  EXPECT_EQ(Saved().IdSkinCharacter, kAdSkin);
  EXPECT_EQ(skinPosts_, 1);
}

}  // namespace
}  // namespace pinfall
