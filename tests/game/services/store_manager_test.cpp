/*
 * Runs the store manager against the local purchase service and checks what comes out: coins, the
 * ad-removal flag, prices, an analytics event and log texts. The service answers late, so the
 * tests step time past each delay, 0.6 s for initialisation and 0.6 s for a purchase or a restore.
 * Before initialisation the manager refuses purchases, prices and restores, and several tests work
 * inside that window. Purchases change the static record SaveLoadData::Data and post on the event
 * bus, where BusProbe counts them. Tests that need other answers from the service change its
 * configuration before they first ask for the store.
 */
#include "game/services/store_manager.h"

#include <gtest/gtest.h>

#include <any>

#include "engine/core/log.h"
#include "engine/services/ad_presenter.h"
#include "engine/services/local_ad_mediation.h"
#include "engine/services/local_purchase_service.h"
#include "game/core/event_dispatcher.h"
#include "game/core/save_load_data.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

using pf::test::Params;

// Counts Bought_No_Ads and Coin_Change posts on the game's event bus.
class BusProbe : public pf::Behaviour {
 public:
  void OnEnable() override {
    EventDispatcherExtension::AddListener(EventID::Bought_No_Ads,
                                          EventDispatcher::ActionCallback::Of(*this, &BusProbe::NoAds));
    EventDispatcherExtension::AddListener(EventID::Coin_Change,
                                          EventDispatcher::ActionCallback::Of(*this, &BusProbe::Coins));
  }
  // Builds the same object-and-method pairs as OnEnable, because no handle was kept there. Without
  // the removal the bus would go on calling a disabled probe.
  void OnDisable() override {
    EventDispatcherExtension::RemoveListener(EventID::Bought_No_Ads,
                                             EventDispatcher::ActionCallback::Of(*this, &BusProbe::NoAds));
    EventDispatcherExtension::RemoveListener(EventID::Coin_Change,
                                             EventDispatcher::ActionCallback::Of(*this, &BusProbe::Coins));
  }
  void NoAds() { ++noAds; }
  void Coins() { ++coins; }
  int noAds = 0;
  int coins = 0;
};

class StoreManagerTest : public test::GameServicesTest {
 protected:
  StoreManager& Store() {
    // Asks for the engine and drops the result, so that it is up before Instance() makes or finds
    // the manager.
    engine();
    return StoreManager::Instance();
  }
  StoreManager& ReadyStore() {
    StoreManager& store = Store();
    StepSeconds(0.6);  // the test config initialises the store after 0.5 s
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return void and cannot be used
    // in a function that returns a reference.
    EXPECT_TRUE(StoreManager::IsInitialized());
    return store;
  }
  // Needs a store that is already initialised, or the request is dropped. It does not check the
  // outcome, so the tests use it for purchases that fail as well.
  void Buy(StoreManager& store, std::string_view id) {
    store.BuyItem(std::string(id));
    StepSeconds(0.6);  // and purchases complete after 0.5 s
  }
};

TEST_F(StoreManagerTest, EachPackCreditsItsCoinsAndTheTwoLargerOnesTheirBonus) {
  struct Case {
    std::string_view product;
    std::int32_t coins;
  };
  // The two larger packs give more than their name says: 5000 + 1500 = 6500 and 8000 + 6000 =
  // 14000.
  for (const Case& c : {Case{StoreManager::Product_1000_coin, 1000}, Case{StoreManager::Product_2500_coin, 2500},
                        Case{StoreManager::Product_5000_coin, 6500}, Case{StoreManager::Product_8000_coin, 14000}}) {
    Restart();
    BusProbe& probe = Make<BusProbe>("probe");
    StoreManager& store = ReadyStore();
    // Starting from 5 rather than 0 tells adding from overwriting: the first pack must end at
    // 1005, not 1000.
    SaveLoadData::Data.Coin = 5;
    Buy(store, c.product);
    EXPECT_EQ(SaveLoadData::Data.Coin, 5 + c.coins) << c.product;
    EXPECT_EQ(probe.coins, 1) << c.product;
    // Saved at once: a new run finds the coins.
    Restart();
    // Reads the stored record back. Data is static, so without this the check could pass on the
    // value the purchase left in memory.
    SaveLoadData::LoadData();
    EXPECT_EQ(SaveLoadData::Data.Coin, 5 + c.coins) << c.product;
  }
}

TEST_F(StoreManagerTest, OnlyTheSmallestPackReportsItsPriceToAnalytics) {
  // Made ready before anything is bought, so a missing event cannot be blamed on a service that
  // had not answered yet.
  ReadyAnalytics();
  StoreManager& store = ReadyStore();
  SaveLoadData::Data.CurrentLevel = 6;
  for (std::string_view product : {StoreManager::Product_1000_coin, StoreManager::Product_2500_coin,
                                   StoreManager::Product_5000_coin, StoreManager::Product_8000_coin})
    Buy(store, product);
  const auto iap = EventsNamed("iap_sdk");
  // Four purchases, one event. ASSERT ends the test here on another count, before iap[0] would
  // read from an empty list.
  ASSERT_EQ(iap.size(), 1u);
  // The level is reported as the record holds it, counted from zero: 6 here, where the labels on
  // the screen would say 7.
  EXPECT_EQ(iap[0].params, (Params{{"level", "6"}, {"value", "$0.99"}, {"currency", "USD"}}));
}

TEST_F(StoreManagerTest, TheAdRemovalSetsTheFlagHidesTheBannerAndTellsTheScreensEveryTimeItIsDelivered) {
  // The restore further down needs a platform with a store; the LinuxPlayer of the test machine
  // would be refused.
  WriteDataConfig(R"({"purchases": {"platform": "IPhonePlayer"}})");
  BusProbe& probe = Make<BusProbe>("probe");
  Make<AdsManager>("AdsManager");
  StepSeconds(1.1);  // the banner is up
  // Both casts hold only while the local ad back end is in place; after FakeAds() they would point
  // at an object of another type.
  auto& banner = static_cast<pf::HeadlessAdPresenter&>(static_cast<pf::LocalAdMediation&>(hub().ads()).presenter());
  ASSERT_TRUE(banner.banner().visible);
  StoreManager& store = ReadyStore();
  Buy(store, StoreManager::Product_No_Ads);
  EXPECT_TRUE(SaveLoadData::Data.IsBoughtNoAds);
  EXPECT_FALSE(banner.banner().visible);
  EXPECT_EQ(probe.noAds, 1);
  // A restore delivers it again, with the same effects.
  SaveLoadData::Data.IsBoughtNoAds = false;
  // With the flag cleared above and the banner asked for again, the checks after the restore
  // cannot pass on what the purchase left behind.
  API::Instance().ShowBanner();
  pf::LogCapture log;
  store.Restore();
  StepSeconds(0.6);
  EXPECT_TRUE(log.Contains("Transactions restored: True"));
  EXPECT_TRUE(SaveLoadData::Data.IsBoughtNoAds);
  EXPECT_FALSE(banner.banner().visible);
  EXPECT_EQ(probe.noAds, 2);
  // And from now on interstitials never reach the ad manager.
  int closed = 0;
  // The callback has to run inside ShowFull itself, as no frame is stepped before the check. The
  // time scale of 1 then shows that the game was not left paused.
  API::Instance().ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(StoreManagerTest, APriceIsEmptyBeforeInitialisationAndAskingStartsItThenThePriceIsThere) {
  // Opened before the manager exists, because the "Awake Store Manager" text checked at the end is
  // logged while it is being created.
  pf::LogCapture log;
  StoreManager& store = Store();  // OnStart has not run yet
  EXPECT_EQ(store.GetPrice(std::string(StoreManager::Product_No_Ads)), "");
  EXPECT_TRUE(log.Contains("GetPrice FAIL. Not initialized."));
  StepSeconds(0.6);
  // Both the price request and the manager's own start-up ask for initialisation; a count of 1
  // shows that the second request did not start it again.
  EXPECT_EQ(static_cast<pf::LocalPurchaseService&>(hub().purchases()).initializeCount(), 1);
  EXPECT_EQ(store.GetPrice(std::string(StoreManager::Product_No_Ads)), "$2.99");
  EXPECT_EQ(store.GetPrice(std::string(StoreManager::Product_8000_coin)), "$5.99");
  // An unknown id gives the same empty text as a store that is not ready, so a caller cannot tell
  // the two apart by the price.
  EXPECT_EQ(store.GetPrice("no_such_product"), "");
  EXPECT_TRUE(log.Contains("OnInitialized: PASS"));
  EXPECT_TRUE(log.Contains("Awake Store Manager"));
}

TEST_F(StoreManagerTest, APurchaseAskedForBeforeInitialisationIsDropped) {
  StoreManager& store = Store();
  pf::LogCapture log;
  store.BuyItem(std::string(StoreManager::Product_2500_coin));
  EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
  // Long enough for initialisation and a purchase one after the other (0.5 + 0.5 s), so a request
  // that had been queued instead of dropped would have paid out by now.
  StepSeconds(2);
  EXPECT_EQ(SaveLoadData::Data.Coin, 0);
  Buy(store, StoreManager::Product_2500_coin);
  EXPECT_TRUE(log.Contains("Purchasing product asychronously: 'product_2500_coin'"));
  EXPECT_EQ(SaveLoadData::Data.Coin, 2500);
}

TEST_F(StoreManagerTest, AFailedInitialisationIsLoggedAndTheNextPriceRequestTriesAgain) {
  WriteDataConfig(R"({"purchases": {"initializeFailure": "PurchasingUnavailable"}})");
  pf::LogCapture log;
  StoreManager& store = Store();
  StepSeconds(0.6);
  EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  // Returns empty and starts the second attempt as a side effect. The configured failure still
  // applies, so that attempt fails too and the log ends with two failures.
  EXPECT_EQ(store.GetPrice(std::string(StoreManager::Product_1000_coin)), "");
  StepSeconds(0.6);
  EXPECT_EQ(static_cast<pf::LocalPurchaseService&>(hub().purchases()).initializeCount(), 2);
  EXPECT_EQ(log.Count("OnInitializeFailed"), 2);
}

TEST_F(StoreManagerTest, FailuresAndUnknownOrUnavailableProductsAreLoggedWithTheirTexts) {
  WriteDataConfig(R"({"purchases": {"purchaseFailure": "PaymentDeclined",
                                    "products": {"product_2500_coin": {"available": false}}}})");
  StoreManager& store = ReadyStore();
  pf::LogCapture log;
  Buy(store, StoreManager::Product_1000_coin);
  EXPECT_TRUE(
      log.Contains("OnPurchaseFailed: FAIL. Product: 'product_1000_coin', PurchaseFailureReason: PaymentDeclined"));
  Buy(store, StoreManager::Product_2500_coin);
  // An unknown product is refused with the same text as the unavailable one before it, hence the
  // count of 2.
  Buy(store, "product_nothing");
  EXPECT_EQ(
      log.Count("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"), 2);
  EXPECT_EQ(SaveLoadData::Data.Coin, 0);

  pf::Product other;
  other.definition.id = "gift_pack";
  // Handed straight to ProcessPurchase, since BuyItem refuses a product the store does not know.
  // The answer is still Complete, although nothing is credited.
  EXPECT_EQ(store.ProcessPurchase(pf::PurchaseEventArgs{other}), pf::PurchaseProcessingResult::Complete);
  EXPECT_TRUE(log.Contains("ProcessPurchase: PASS. Product: 'gift_pack' but DO NOTHING"));
}

TEST_F(StoreManagerTest, RestoreNeedsInitialisationAndAPlatformWithAStore) {
  pf::LogCapture log;
  StoreManager& store = Store();
  store.Restore();
  EXPECT_TRUE(log.Contains("Restore FAIL. Not initialized."));
  StepSeconds(0.6);
  store.Restore();  // the test machine is a LinuxPlayer
  // Longer than the 0.6 s in which a restore succeeds in the other tests, so the missing
  // "Transactions restored" is not a matter of waiting too briefly.
  StepSeconds(1);
  EXPECT_TRUE(log.Contains("Not supported on this platform. Current = LinuxPlayer"));
  EXPECT_FALSE(log.Contains("Transactions restored"));
}

TEST_F(StoreManagerTest, OnAndroidOnlyThePlatformStoreRestores) {
  struct Case {
    const char* store;
    bool restores;
  };
  for (const Case& c : {Case{"PlatformStore", true}, Case{"OtherStore", false}}) {
    Restart();
    pf::ServiceConfig config = pf::ServiceConfig::Parse(pf::test::kTestServiceConfig, "base");
    // For the first case the override reads {"purchases": {"platform": "Android", "androidStore":
    // "PlatformStore"}}, laid over the usual test configuration.
    config.Overlay(pf::ServiceConfig::Parse(
        pf::Str(R"({"purchases": {"platform": "Android", "androidStore": ")", c.store, "\"}}"), "override"));
    // Swapped in before ReadyStore(), so that the manager initialises this service and not the one
    // the hub came with.
    hub().SetPurchases(std::make_unique<pf::LocalPurchaseService>(config, hub().queue()));
    pf::LogCapture log;
    StoreManager& store = ReadyStore();
    store.Restore();
    StepSeconds(0.6);
    EXPECT_EQ(log.Contains("Transactions restored: True"), c.restores) << c.store;
  }
}

}  // namespace
}  // namespace pinfall
