/*
 * Checks the coin store against the local purchase service: prices, balance, the four packs, and
 * which window answers the back key. The service starts when a price is first asked for and needs
 * time to get ready, so tests that buy something ask for a price and wait before opening the
 * store. A purchase also arrives later than its tap, so the balance is compared after a further
 * wait.
 */
#include "game/ui/panel_coin_store.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/window_service_overlay.h"
#include "engine/ui/text.h"
#include "game/services/store_manager.h"
#include "game/ui/panel_home.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

// The shipped coin store on the shipped interface root, with the local purchase service
// (ready 0.5 s after it is first asked for, purchases completing after 0.5 s).
class PanelCoinStoreTest : public test::LevelLoopTest {
 protected:
  // The 30 steps let the popup finish opening before a test taps its buttons.
  PanelCoinStore& Open() {
    PanelCoinStore* store = ui_->ShowPopup<PanelCoinStore>({}, {}, false, true);
    EXPECT_NE(store, nullptr);
    Step(30);
    return *store;
  }
  void PressEscape() {
    // Press and release are queued together and taken up in one step, so the key counts as a
    // single short press.
    pf::Input* input = pf::Input::Find(engine());
    input->Push({pf::InputEventType::KeyDown, {}, "Escape"});
    input->Push({pf::InputEventType::KeyUp, {}, "Escape"});
    Step();
  }
  static void ExpectPrices(PanelCoinStore& store, const char* p1, const char* p2, const char* p3, const char* p4) {
    EXPECT_EQ(store.txtPack1->text, p1);
    EXPECT_EQ(store.txtPack2->text, p2);
    EXPECT_EQ(store.txtPack3->text, p3);
    EXPECT_EQ(store.txtPack4->text, p4);
  }
};

TEST_F(PanelCoinStoreTest, AStoreOpenedOnceTheServiceIsReadyShowsTheFourLocalisedPrices) {
  // The returned price is of no use yet; the call is made to start the service. 0.6 s then
  // outlasts the 0.5 s it needs.
  StoreManager::Instance().GetPrice("product_1000_coin");  // starts the service
  StepSeconds(0.6);
  ASSERT_TRUE(StoreManager::IsInitialized());
  ExpectPrices(Open(), "$0.99", "$1.99", "$3.99", "$5.99");
}

// Opening the store asks for the prices and so starts the service, but too late for its own
// labels. The second opening shows the same popup object, and the labels are still not read again.
TEST_F(PanelCoinStoreTest, PricesAreReadOnceSoAStoreOpenedTooEarlyKeepsItsPlaceholders) {
  PanelCoinStore& store = Open();
  const std::string placeholder = store.txtPack1->text;
  StepSeconds(1);
  ASSERT_TRUE(StoreManager::IsInitialized()) << "asking for the prices started the service";
  ui_->ClearPopup();
  Open();
  EXPECT_EQ(store.txtPack1->text, placeholder);
}

// The balance goes from 70 to 100 with the added 30, without a step in between, and to 1100 once
// the pack of 1000 arrives.
TEST_F(PanelCoinStoreTest, TheBalanceFollowsEveryCoinChangeAndABoughtPackShowsAtOnce) {
  SaveLoadData::Data.Coin = 70;
  StoreManager::Instance().GetPrice("product_1000_coin");
  StepSeconds(0.6);
  PanelCoinStore& store = Open();
  EXPECT_EQ(store.TxtCoin->text, "70");
  SaveLoadData::AddCoin(30);
  EXPECT_EQ(store.TxtCoin->text, "100");
  // Silences what is already playing, so that a click heard afterwards can only come from this
  // tap.
  StopAllSound();
  TapChild(store.gameObject(), "ButtonBuy1000Coin");
  EXPECT_TRUE(ClickHeard());
  StepSeconds(0.6);
  EXPECT_EQ(SaveLoadData::Data.Coin, 1100);
  EXPECT_EQ(store.TxtCoin->text, "1100");
}

TEST_F(PanelCoinStoreTest, EachPackButtonBuysItsOwnProductAndItsRowShowsWhatItCredits) {
  StoreManager::Instance().GetPrice("product_1000_coin");
  StepSeconds(0.6);
  PanelCoinStore& store = Open();
  struct Case {
    const char* button;
    pf::Ref<pf::Text> row;
    std::int32_t credited;
  };
  // The two larger packs carry their bonus (see the store manager).
  for (const Case& c :
       {Case{"ButtonBuy1000Coin", store.txtAmount1, 1000}, Case{"ButtonBuy2500Coin", store.txtAmount2, 2500},
        Case{"ButtonBuy5000Coin", store.txtAmount3, 6500}, Case{"ButtonBuy8000Coin", store.txtAmount4, 14000}}) {
    ASSERT_NE(c.row.Get(), nullptr) << c.button;
    EXPECT_EQ(c.row->text, std::to_string(c.credited)) << c.button;
    // Coins add up over the four purchases, so each pack is measured by its difference. The third
    // button is named for 5000 but credits 6500, and the fourth for 8000 but credits 14000; the
    // row has to show the credited amount.
    const std::int32_t before = SaveLoadData::Data.Coin;
    TapChild(store.gameObject(), c.button);
    StepSeconds(0.6);
    EXPECT_EQ(SaveLoadData::Data.Coin - before, c.credited) << c.button;
  }
}

TEST_F(PanelCoinStoreTest, BackClosesTheStoreAndTheHomeScreenBelowStays) {
  PanelHome* home = ui_->ShowPopup<PanelHome>();
  pf::Log::SetStderrLevel(pf::LogLevel::Off);  // its first run looks for a level scene
  Step(2);
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  // The home popup hides itself on its first run, so it is shown a second time to have it stay
  // beneath the store.
  ui_->ShowPopup<PanelHome>();
  Step(30);
  TapChild(home->gameObject(), "ButtonPanelCoinStore");
  PanelCoinStore* store = ui_->GetPopup<PanelCoinStore>();
  Step(30);
  EXPECT_TRUE(store->gameObject().activeSelf());
  EXPECT_TRUE(home->gameObject().activeSelf()) << "the store opens over the home screen";
  TapChild(store->gameObject(), "ButtonBack");
  Step(30);
  EXPECT_FALSE(store->gameObject().activeSelf());
  EXPECT_TRUE(home->gameObject().activeSelf());
  // Closing the store must also take it off the popup stack, or the home screen would not be on
  // top again.
  EXPECT_EQ(GamePopup::Top(), home);
}

// In the window a purchase is confirmed on a dialog drawn over the store: the back key
// must answer that dialog, not close the store beneath it and leave "Buy" live.
TEST_F(PanelCoinStoreTest, EscapeAnswersThePurchaseDialogFirstThenClosesTheStore) {
  // With these presenters installed a purchase waits for an answer in a dialog; the other tests
  // here run without them and their purchases complete on their own.
  pf::WindowServiceOverlay& overlay = pf::InstallWindowServicePresenters(engine(), render());
  StoreManager::Instance().GetPrice("product_1000_coin");
  StepSeconds(0.6);
  PanelCoinStore& store = Open();
  SaveLoadData::Data.Coin = 0;
  TapChild(store.gameObject(), "ButtonBuy1000Coin");
  StepSeconds(0.6);
  ASSERT_TRUE(overlay.dialogShown());

  PressEscape();
  EXPECT_FALSE(overlay.dialogShown()) << "the dialog is on top";
  EXPECT_TRUE(store.gameObject().activeSelf()) << "the store beneath did not hear the key";
  // Waits longer than a purchase takes, so that coins credited late in spite of the dismissal
  // would be noticed.
  StepSeconds(1);
  EXPECT_EQ(SaveLoadData::Data.Coin, 0) << "a dismissed dialog buys nothing";

  // With the dialog gone the same key now reaches the store and closes it.
  PressEscape();
  Step(30);
  EXPECT_FALSE(store.gameObject().activeSelf());
}

}  // namespace
}  // namespace pinfall
