/*
 * Plays a game's part against the local store: initialise, wait for the catalogue, buy, and answer
 * each delivery. Initialize registers a listener that writes what it hears to journal_ and keeps
 * the controller and extensions it is handed, so Buy works only after enough simulated time has
 * passed for onInitialized. Initialisation, purchases and restores all finish on the hub's queue,
 * which StepSeconds drives. Tests clear the journal between phases so that each comparison covers
 * one phase only.
 */
#include "engine/services/local_purchase_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/services/services_test_support.h"

namespace pf {
namespace {

// Listens to the store the way the game does and writes down what it hears.
class StoreLocalService : public test::ServicesTest {
 protected:
  // The cast is unchecked, so whatever is passed to SetPurchases must be a LocalPurchaseService
  // too.
  LocalPurchaseService& store() { return static_cast<LocalPurchaseService&>(hub().purchases()); }

  // Can be called again once the previous initialisation has finished, which starts a new one and
  // offers unfinished purchases again. The third product is declared here but is absent from the
  // store's catalogue.
  void Initialize() {
    PurchaseConfiguration config;
    config.AddProduct("remove_ads", ProductType::NonConsumable);
    config.AddProduct("product_1000_coin", ProductType::Consumable);
    config.AddProduct("not_listed", ProductType::Consumable);
    PurchaseListener listener;
    listener.onInitialized = [this](PurchaseController& c, PurchaseExtensions& e) {
      controller_ = &c;
      extensions_ = &e;
      journal_.push_back("initialized");
    };
    listener.onInitializeFailed = [this](InitializationFailureReason r) {
      journal_.push_back("init failed " + std::string(InitializationFailureReasonName(r)));
    };
    // answer_ is read at the moment of delivery, so a test can set it after Buy as long as the
    // purchase has not yet been delivered.
    listener.processPurchase = [this](const PurchaseEventArgs& args) {
      journal_.push_back("process " + args.purchasedProduct.definition.id);
      return answer_;
    };
    listener.onPurchaseFailed = [this](const Product& p, PurchaseFailureReason r) {
      journal_.push_back("failed " + p.definition.id + " " + std::string(PurchaseFailureReasonName(r)));
    };
    store().Initialize(std::move(listener), config);
  }
  // Dereferences both pointers unchecked: the store must have initialised, and id must be one of
  // the declared products, as WithID returns null for others.
  void Buy(const char* id) { controller_->InitiatePurchase(*controller_->WithID(id)); }

  // Belongs to the service that handed it over. After a Restart or SetPurchases it is stale until
  // the new service has initialised.
  PurchaseController* controller_ = nullptr;
  PurchaseExtensions* extensions_ = nullptr;
  PurchaseProcessingResult answer_ = PurchaseProcessingResult::Complete;
  std::vector<std::string> journal_;
};

TEST_F(StoreLocalService, InitialisationHandsOverTheCatalogueWithItsListedPrices) {
  Initialize();
  Initialize();  // a second call while one is under way starts nothing new
  EXPECT_TRUE(journal_.empty());
  StepSeconds(0.55);
  EXPECT_EQ(journal_, (std::vector<std::string>{"initialized"}));
  // Two calls were made but only one initialisation was counted, so the second was dropped rather
  // than queued.
  EXPECT_EQ(store().initializeCount(), 1);
  ASSERT_NE(controller_, nullptr);
  EXPECT_EQ(controller_->products().size(), 3u);
  const Product* coins = controller_->WithID("product_1000_coin");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->metadata.localizedPriceString, "$0.99");
  EXPECT_EQ(coins->metadata.localizedTitle, "1000 Coins");
  EXPECT_TRUE(coins->availableToPurchase);
  // Declared by the game but not sold by the store: present, not for sale.
  const Product* unlisted = controller_->WithID("not_listed");
  ASSERT_NE(unlisted, nullptr);
  EXPECT_FALSE(unlisted->availableToPurchase);
  EXPECT_EQ(controller_->WithID("nothing"), nullptr);
}

TEST_F(StoreLocalService, InitialisationFailsWithTheConfiguredReasonOrWhenNothingIsForSale) {
  struct Case {
    const char* config;
    const char* expected;
  };
  for (const Case& c : {Case{R"({"purchases": {"initializeFailure": "AppNotKnown"}})", "init failed AppNotKnown"},
                        Case{R"({"purchases": {"products": {"remove_ads": {"price": "$1", "available": false},
                                                            "product_1000_coin": {"price": "$1", "available": false}}}})",
                             "init failed NoProductsAvailable"}}) {
    Restart();
    // Built from the case's configuration alone, without the test defaults. It shares the hub's
    // queue, so StepSeconds drives it although the hub does not own it.
    LocalPurchaseService local(ServiceConfig::Parse(c.config, "t"), hub().queue());
    PurchaseListener listener;
    std::vector<std::string> heard;
    listener.onInitialized = [&](PurchaseController&, PurchaseExtensions&) { heard.push_back("initialized"); };
    listener.onInitializeFailed = [&](InitializationFailureReason r) {
      heard.push_back("init failed " + std::string(InitializationFailureReasonName(r)));
    };
    PurchaseConfiguration config;
    config.AddProduct("remove_ads", ProductType::NonConsumable)
        .AddProduct("product_1000_coin", ProductType::Consumable);
    // In the second case both products are listed but unavailable, which counts as having nothing
    // to sell and fails the initialisation.
    local.Initialize(std::move(listener), config);
    StepSeconds(0.6);
    EXPECT_EQ(heard, (std::vector<std::string>{c.expected})) << c.config;
    EXPECT_FALSE(local.initialized());
  }
}

TEST_F(StoreLocalService, APurchaseIsConfirmedThenDeliveredAfterItsDelay) {
  Initialize();
  StepSeconds(0.55);
  journal_.clear();
  Buy("product_1000_coin");
  Buy("remove_ads");  // one purchase at a time
  Step();
  // The refusal arrives on the next step, while the coin purchase is still waiting out its delay,
  // and it leaves that purchase untouched.
  EXPECT_EQ(journal_, (std::vector<std::string>{"failed remove_ads ExistingPurchasePending"}));
  StepSeconds(0.5);
  EXPECT_EQ(journal_.back(), "process product_1000_coin");
  const Product* bought = controller_->WithID("product_1000_coin");
  EXPECT_TRUE(bought->hasReceipt);
  EXPECT_FALSE(bought->transactionID.empty());
}

TEST_F(StoreLocalService, ConfiguredAnswersFailOrCancelThePurchase) {
  struct Case {
    const char* config;
    const char* expected;
  };
  for (const Case& c :
       {Case{R"({"purchases": {"purchaseFailure": "PaymentDeclined"}})", "failed product_1000_coin PaymentDeclined"},
        Case{R"({"purchases": {"confirm": false}})", "failed product_1000_coin UserCancelled"}}) {
    journal_.clear();
    Restart();
    ServiceConfig config = ServiceConfig::Parse(test::kTestServiceConfig, "base");
    // Overlay replaces just the keys the case names; the catalogue and the delays still come from
    // the base configuration.
    config.Overlay(ServiceConfig::Parse(c.config, "override"));
    // Has to come before Initialize, so that the listener is registered with the new service and
    // controller_ comes from it.
    hub().SetPurchases(std::make_unique<LocalPurchaseService>(config, hub().queue()));
    Initialize();
    StepSeconds(0.55);
    Buy("product_1000_coin");
    StepSeconds(0.6);
    EXPECT_EQ(journal_, (std::vector<std::string>{"initialized", c.expected})) << c.config;
  }
}

TEST_F(StoreLocalService, APurchaseAnsweredPendingIsOfferedAgainAtTheNextInitialisation) {
  Initialize();
  StepSeconds(0.55);
  answer_ = PurchaseProcessingResult::Pending;
  Buy("product_1000_coin");
  StepSeconds(0.55);
  // Changed only after the delivery was answered Pending and before the next Initialize, so the
  // second delivery is the one that completes the purchase.
  answer_ = PurchaseProcessingResult::Complete;
  journal_.clear();
  Initialize();
  StepSeconds(0.55);
  EXPECT_EQ(journal_, (std::vector<std::string>{"initialized", "process product_1000_coin"}));
  journal_.clear();
  // A third round shows that Complete ended the purchase: it is not offered again.
  Initialize();
  StepSeconds(0.55);
  EXPECT_EQ(journal_, (std::vector<std::string>{"initialized"}));
}

TEST_F(StoreLocalService, RestoreReDeliversOwnedNonConsumablesOnly) {
  WriteDataConfig(R"({"purchases": {"owned": ["remove_ads"]}})");
  Initialize();
  StepSeconds(0.55);
  // Completes a consumable first, so the restore has something it must leave out.
  Buy("product_1000_coin");
  StepSeconds(0.55);
  journal_.clear();
  std::vector<bool> results;
  // The callback reports the outcome of the restore as a whole, once, while the restored products
  // arrive through processPurchase like new purchases.
  extensions_->GetIosStoreExtension().RestoreTransactions([&](bool ok) { results.push_back(ok); });
  StepSeconds(0.55);
  EXPECT_EQ(journal_, (std::vector<std::string>{"process remove_ads"}));
  EXPECT_EQ(results, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace pf
