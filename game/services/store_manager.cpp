/*
 * Connects the in-app purchase service to the save record. OnStart registers the products and a
 * listener; the service answers through OnInitialized, which fills the two static pointers that
 * BuyItem, GetPrice and Restore depend on. BuyItem only starts a purchase: its outcome comes back
 * later through ProcessPurchase, which credits coins or removes ads and saves, or through
 * OnPurchaseFailed, which logs. The statics are shared by all instances, so only the live manager
 * may reset them.
 */
#include "game/services/store_manager.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/services/service_hub.h"
#include "engine/time/engine.h"
#include "game/core/event_dispatcher.h"
#include "game/core/save_load_data.h"
#include "game/services/analytics_manager.h"
#include "game/services/api.h"

namespace pinfall {
namespace {
constexpr const char* kTag = "Store";
}  // namespace

pf::Ref<StoreManager> StoreManager::instance;
// Borrowed pointers, never deleted here; null means the service has not reported ready to the live
// manager.
pf::PurchaseController* StoreManager::m_StoreController = nullptr;
pf::PurchaseExtensions* StoreManager::m_StoreExtensionProvider = nullptr;

StoreManager& StoreManager::Instance() {
  if (StoreManager* live = instance.Get()) return *live;
  pf::Engine* engine = pf::Engine::Current();
  PF_ASSERT(engine != nullptr, "StoreManager::Instance needs a running engine");
  pf::GameObject& object = engine->world().CreateObject("StoreManager");
  return object.AddComponent<StoreManager>();
}

void StoreManager::OnCreate() {
  if (instance && instance.Get() != this) {
    gameObject().world().Destroy(gameObject());
    return;
  }
  gameObject().world().DontDestroyOnLoad(gameObject());
  instance = this;
  // A controller left by a manager of an earlier engine would point into its dead hub.
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  pf::Log::Info(kTag, "Awake Store Manager");
}

void StoreManager::OnDestroy() {
  // A rejected copy must leave everything alone, or its removal would cut the live manager off
  // from the store.
  if (instance != this) return;
  instance.Reset();
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
}

void StoreManager::OnStart() {
  if (instance != this) return;  // a second copy on its way out
  if (m_StoreController == nullptr) InitializePurchasing();
}

bool StoreManager::IsInitialized() { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }

void StoreManager::InitializePurchasing() {
  if (IsInitialized()) return;
  pf::PurchaseConfiguration builder;
  builder.AddProduct(std::string(Product_No_Ads), pf::ProductType::NonConsumable);
  builder.AddProduct(std::string(Product_1000_coin), pf::ProductType::Consumable);
  builder.AddProduct(std::string(Product_2500_coin), pf::ProductType::Consumable);
  builder.AddProduct(std::string(Product_5000_coin), pf::ProductType::Consumable);
  builder.AddProduct(std::string(Product_8000_coin), pf::ProductType::Consumable);

  // The service keeps these callbacks and may call them after the manager is destroyed. Each one
  // therefore goes through the reference and checks it, where a captured raw pointer would dangle.
  const pf::Ref<StoreManager> self(this);
  pf::PurchaseListener listener;
  listener.onInitialized = [self](pf::PurchaseController& controller, pf::PurchaseExtensions& extensions) {
    if (StoreManager* m = self.Get()) m->OnInitialized(controller, extensions);
  };
  listener.onInitializeFailed = [self](pf::InitializationFailureReason reason) {
    if (StoreManager* m = self.Get()) m->OnInitializeFailed(reason);
  };
  listener.processPurchase = [self](const pf::PurchaseEventArgs& args) {
    // Without a manager the purchase is not lost: the store offers it again later.
    StoreManager* m = self.Get();
    return m ? m->ProcessPurchase(args) : pf::PurchaseProcessingResult::Pending;
  };
  listener.onPurchaseFailed = [self](const pf::Product& product, pf::PurchaseFailureReason reason) {
    if (StoreManager* m = self.Get()) m->OnPurchaseFailed(product, reason);
  };
  pf::ServiceHub::Of(engine()).purchases().Initialize(std::move(listener), builder);
}

void StoreManager::OnInitialized(pf::PurchaseController& controller, pf::PurchaseExtensions& extensions) {
  pf::Log::Info(kTag, "OnInitialized: PASS");
  // Both pointers are set together, and from here on IsInitialized returns true and purchases can
  // start.
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
}

void StoreManager::OnInitializeFailed(pf::InitializationFailureReason reason) {
  pf::Log::Warning(
      kTag, pf::Str("OnInitializeFailed InitializationFailureReason:", pf::InitializationFailureReasonName(reason)));
}

void StoreManager::BuyItem(const std::string& productId) {
  if (!IsInitialized()) {
    pf::Log::Warning(kTag, "BuyProductID FAIL. Not initialized.");
    InitializePurchasing();
    return;
  }
  const pf::Product* product = m_StoreController->WithID(productId);
  // An unknown id gives a null product, so the pointer is tested before the availability flag.
  // Both cases end in the same warning.
  if (product && product->availableToPurchase) {
    pf::Log::Info(kTag, pf::Str("Purchasing product asychronously: '", product->definition.id, "'"));
    // Nothing is credited at this point; the caller returns before the result is known.
    m_StoreController->InitiatePurchase(*product);
    return;
  }
  pf::Log::Warning(kTag,
                   "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

std::string StoreManager::GetPrice(const std::string& productID) {
  if (!IsInitialized()) {
    pf::Log::Warning(kTag, "GetPrice FAIL. Not initialized.");
    InitializePurchasing();
    return {};
  }
  const pf::Product* product = m_StoreController->WithID(productID);
  if (!product) {
    pf::Log::Warning(kTag, pf::Str("GetPrice: no product '", productID, "' in the store"));
    return {};
  }
  return product->metadata.localizedPriceString;
}

void StoreManager::Restore() {
  // Unlike BuyItem and GetPrice, this does not start initialisation, so the player has to ask
  // again once the service is ready.
  if (!IsInitialized()) {
    pf::Log::Warning(kTag, "Restore FAIL. Not initialized.");
    return;
  }
  const pf::PurchaseService& service = pf::ServiceHub::Of(engine()).purchases();
  const pf::RuntimePlatform platform = service.platform();
  const auto done = [](bool success) {
    pf::Log::Info(kTag, pf::Str("Transactions restored: ", success ? "True" : "False"));
  };
  if (platform == pf::RuntimePlatform::IPhonePlayer || platform == pf::RuntimePlatform::OSXPlayer ||
      platform == pf::RuntimePlatform::tvOS) {
    pf::Log::Info(kTag, "RestorePurchases started ...");
    m_StoreExtensionProvider->GetIosStoreExtension().RestoreTransactions(done);
  } else if (platform == pf::RuntimePlatform::Android && service.androidStore() == pf::AndroidAppStore::PlatformStore) {
    pf::Log::Info(kTag, "RestorePurchases started ...");
    m_StoreExtensionProvider->GetAndroidStoreExtension().RestoreTransactions(done);
  } else {
    pf::Log::Warning(kTag, pf::Str("RestorePurchases FAIL. Not supported on this platform. Current = ",
                                   pf::RuntimePlatformName(platform), " (the restore button is not supported here)"));
  }
}

std::int32_t StoreManager::CoinsOf(std::string_view productId) {
  if (productId == Product_1000_coin) return 1000;
  if (productId == Product_2500_coin) return 2500;
  // Amounts are listed by hand, not read from the id: product_5000_coin credits 6500 and
  // product_8000_coin 14000. A new pack needs a line here, or ProcessPurchase treats it as no coin
  // pack.
  if (productId == Product_5000_coin) return 6500;
  if (productId == Product_8000_coin) return 14000;
  return 0;
}

pf::PurchaseProcessingResult StoreManager::ProcessPurchase(const pf::PurchaseEventArgs& args) {
  const pf::Product& product = args.purchasedProduct;
  const std::string& id = product.definition.id;
  // Zero doubles as "not a coin pack", which sends the ad removal and unknown ids on to the
  // branches below.
  if (const std::int32_t coins = CoinsOf(id); coins > 0) {
    SaveLoadData::AddCoin(coins);
    // The coins are saved before Complete is returned, because that result tells the service the
    // purchase is finished and need not be offered again. Returning Pending after crediting would
    // add the coins a second time on the next offer.
    SaveLoadData::SaveData();
    if (id == Product_1000_coin) {
      if (AnalyticsManager* a = AnalyticsManager::Instance.Get())
        a->Event_iap_sdk(SaveLoadData::Data.CurrentLevel, product.metadata.localizedPriceString, "USD");
    }
  } else if (id == Product_No_Ads) {
    // The flag comes first, so that once the banner is hidden ShowBanner refuses to bring it back,
    // and listeners to the event already find the purchase recorded. Processing this product twice
    // just sets the same flag again.
    SaveLoadData::Data.IsBoughtNoAds = true;
    SaveLoadData::SaveData();
    API::Instance().NoAdsIAP();
    EventDispatcherExtension::PostEvent(EventID::Bought_No_Ads);
  } else {
    pf::Log::Info(kTag, pf::Str("ProcessPurchase: PASS. Product: '", id, "' but DO NOTHING"));
  }
  // Unknown products are completed too, after the log line, so they do not stay pending.
  return pf::PurchaseProcessingResult::Complete;
}

void StoreManager::OnPurchaseFailed(const pf::Product& product, pf::PurchaseFailureReason reason) {
  pf::Log::Warning(kTag, pf::Str("OnPurchaseFailed: FAIL. Product: '", product.definition.storeSpecificId,
                                 "', PurchaseFailureReason: ", pf::PurchaseFailureReasonName(reason)));
}

}  // namespace pinfall

// Restore is meant for a button bound in a scene.
PF_REGISTER_COMPONENT(pinfall::StoreManager) {
  return pf::Describe<pinfall::StoreManager>("StoreManager").Operation("Restore", &pinfall::StoreManager::Restore);
}
