// PurchaseService: what the game asks of an in-app purchase back end — initialise with
// a product list, then read the catalogue (with localised prices), start purchases and
// restore earlier ones through the controller and the extensions it hands back. The
// listener's callbacks run on the main thread in a later frame. The local implementation
// (LocalPurchaseService) sells from a catalogue in config.json; a phone store would be
// another implementation.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class ProductType { Consumable, NonConsumable, Subscription };

/// A product as the game declares it.
struct ProductDefinition {
  std::string id;
  /// The id in the platform's store (the same as `id` unless mapped).
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
};

/// A product as the store describes it.
struct ProductMetadata {
  /// The price as the player should see it, currency sign included ("$0.99").
  std::string localizedPriceString;
  std::string localizedTitle;
  std::string localizedDescription;
  std::string isoCurrencyCode;
  double localizedPrice = 0;
};

/// A product of the initialised catalogue.
struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  bool hasReceipt = false;
  std::string transactionID;
};

/// The products to ask the store for (the configuration builder).
class PurchaseConfiguration {
 public:
  /// Adds a product; its store-specific id is its id.
  PurchaseConfiguration& AddProduct(std::string id, ProductType type);
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  std::vector<ProductDefinition> products_;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
/// What the game tells the store after handling a purchase: Pending asks for it again later.
enum class PurchaseProcessingResult { Complete, Pending };

/// The reason's own name ("NoProductsAvailable", "UserCancelled"...).
std::string_view InitializationFailureReasonName(InitializationFailureReason reason);
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);
/// The reason named `name`; false (and `out` untouched) for an unknown name.
bool InitializationFailureReasonFromName(std::string_view name, InitializationFailureReason& out);
bool PurchaseFailureReasonFromName(std::string_view name, PurchaseFailureReason& out);

/// The platform the game runs on, as the store sees it.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, IPhonePlayer, tvOS, Android };
std::string_view RuntimePlatformName(RuntimePlatform platform);
/// On Android, which store the purchasing module is set to.
enum class AndroidAppStore { NotSpecified, PlatformStore, OtherStore };

/// A completed purchase handed to the game. `purchasedProduct` is valid during the call.
struct PurchaseEventArgs {
  const Product& purchasedProduct;
};

/// The initialised store: its catalogue and purchases.
class PurchaseController {
 public:
  virtual ~PurchaseController() = default;
  virtual const std::vector<Product>& products() const = 0;
  /// The product with this id, or null.
  virtual const Product* WithID(std::string_view id) const = 0;
  /// Starts buying `product`; the listener hears how it ends.
  virtual void InitiatePurchase(const Product& product) = 0;
};

/// A store's restore facility: re-delivers owned products, then reports success.
class StoreRestoreExtension {
 public:
  virtual ~StoreRestoreExtension() = default;
  virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};

/// Store-specific facilities.
class PurchaseExtensions {
 public:
  virtual ~PurchaseExtensions() = default;
  /// The iPhone, macOS and tvOS store's extension.
  virtual StoreRestoreExtension& GetIosStoreExtension() = 0;
  /// The Android platform store's extension.
  virtual StoreRestoreExtension& GetAndroidStoreExtension() = 0;
};

/// The game's side of the store. Unset callbacks are not called; an unset
/// processPurchase completes every purchase.
struct PurchaseListener {
  std::function<void(PurchaseController& controller, PurchaseExtensions& extensions)> onInitialized;
  std::function<void(InitializationFailureReason reason)> onInitializeFailed;
  std::function<PurchaseProcessingResult(const PurchaseEventArgs& args)> processPurchase;
  std::function<void(const Product& product, PurchaseFailureReason reason)> onPurchaseFailed;
};

/// An in-app purchase back end. Main thread only. The controller and extensions it
/// hands out live as long as the service.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  /// Starts initialisation; `listener` replaces any earlier one. A call while one is
  /// under way only replaces the listener.
  virtual void Initialize(PurchaseListener listener, const PurchaseConfiguration& configuration) = 0;
  virtual RuntimePlatform platform() const = 0;
  virtual AndroidAppStore androidStore() const = 0;
};

}  // namespace pf
