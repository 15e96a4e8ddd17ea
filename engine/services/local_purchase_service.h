// LocalPurchaseService: the in-app purchase back end of a development machine. It sells
// the products of the catalogue in config.json at their listed prices: initialisation
// succeeds after a delay (or fails with a configured reason), a purchase is confirmed by
// the presenter and completes after a delay (or fails with a configured reason), and
// restore re-delivers the non-consumables the player owns.
//
// Settings, under "purchases" in config.json: "initializeSeconds", "initializeFailure"
// (an InitializationFailureReason name, or "" to succeed), "purchaseSeconds",
// "purchaseFailure" (a PurchaseFailureReason name, or ""), "confirm" (the headless
// answer), "platform" (a RuntimePlatform name), "androidStore" ("PlatformStore",
// "OtherStore" or "NotSpecified"), "restoreSucceeds", "owned" (product ids the player's
// account already owns) and "products": {id: {"price", "title", "description",
// "currency", "amount", "available"}}.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/main_thread_queue.h"
#include "engine/services/purchase_presenter.h"
#include "engine/services/purchase_service.h"

namespace pf {

class ServiceConfig;

/// Simulated store. Borrows the queue from the service hub.
class LocalPurchaseService final : public PurchaseService,
                                   private PurchaseController,
                                   private PurchaseExtensions,
                                   private StoreRestoreExtension {
 public:
  /// Reads its settings and catalogue from `config`; starts with a HeadlessPurchasePresenter.
  LocalPurchaseService(const ServiceConfig& config, MainThreadQueue& queue);
  ~LocalPurchaseService() override;

  /// Replaces the presenter (the window build installs its dialog here).
  void SetPresenter(std::unique_ptr<PurchasePresenter> presenter);

  void Initialize(PurchaseListener listener, const PurchaseConfiguration& configuration) override;
  RuntimePlatform platform() const override { return platform_; }
  AndroidAppStore androidStore() const override { return androidStore_; }

  /// True once initialisation succeeded (tests, tools).
  bool initialized() const { return initialized_; }
  /// Number of Initialize calls that started an initialisation.
  int initializeCount() const { return initializeCount_; }

 private:
  struct Listing {
    ProductMetadata metadata;
    bool available = true;
  };

  // PurchaseController
  const std::vector<Product>& products() const override { return products_; }
  const Product* WithID(std::string_view id) const override;
  void InitiatePurchase(const Product& product) override;
  // PurchaseExtensions
  StoreRestoreExtension& GetIosStoreExtension() override { return *this; }
  StoreRestoreExtension& GetAndroidStoreExtension() override { return *this; }
  // StoreRestoreExtension
  void RestoreTransactions(std::function<void(bool success)> done) override;

  void FinishInitialize(std::vector<ProductDefinition> definitions);
  void Deliver(const std::string& productId);
  void Fail(const std::string& productId, PurchaseFailureReason reason);

  MainThreadQueue& queue_;
  std::unique_ptr<PurchasePresenter> presenter_;
  double initializeSeconds_;
  double purchaseSeconds_;
  std::optional<InitializationFailureReason> initializeFailure_;
  std::optional<PurchaseFailureReason> purchaseFailure_;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  AndroidAppStore androidStore_ = AndroidAppStore::PlatformStore;
  bool restoreSucceeds_;
  std::map<std::string, Listing, std::less<>> catalogue_;
  std::set<std::string, std::less<>> owned_;
  std::vector<std::string> pendingDeliveries_;  // answered Pending; offered again at the next initialisation

  PurchaseListener listener_;
  std::vector<Product> products_;
  bool initializing_ = false;
  bool initialized_ = false;
  int initializeCount_ = 0;
  bool purchaseInFlight_ = false;
  int nextTransaction_ = 1;
  QueueGuard guard_;  // last: dies first
};

}  // namespace pf
