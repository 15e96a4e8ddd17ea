/*
 * Simulates a store whose outcomes come from settings the constructor reads once; results reach
 * the listener from tasks run by the main-thread queue. Initialize leads to FinishInitialize,
 * which joins the game's definitions with the configured catalogue into products_.
 * InitiatePurchase then asks the presenter, waits out the delay and ends in Deliver or Fail.
 * Deliver is the one path to processPurchase, shared by new purchases, restores and deliveries
 * left pending. The queued tasks are wrapped by guard_, so they do nothing once the service is
 * gone.
 */
#include "engine/services/local_purchase_service.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/services/service_config.h"

namespace pf {
namespace {

constexpr const char* kTag = "Purchases";

// The FromName lookups walk these tables, not the enums, so a new enumerator needs an entry here
// as well as a case in its name switch before config.json can name it.
constexpr InitializationFailureReason kInitReasons[] = {InitializationFailureReason::PurchasingUnavailable,
                                                        InitializationFailureReason::NoProductsAvailable,
                                                        InitializationFailureReason::AppNotKnown};
constexpr PurchaseFailureReason kPurchaseReasons[] = {
    PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
    PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
    PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
    PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown};
constexpr RuntimePlatform kPlatforms[] = {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer,
                                          RuntimePlatform::OSXPlayer,   RuntimePlatform::IPhonePlayer,
                                          RuntimePlatform::tvOS,        RuntimePlatform::Android};

}  // namespace

PurchaseConfiguration& PurchaseConfiguration::AddProduct(std::string id, ProductType type) {
  ProductDefinition definition;
  // Copied before the next line moves from id; in the other order the store id would be taken from
  // a moved-from string.
  definition.storeSpecificId = id;
  definition.id = std::move(id);
  definition.type = type;
  products_.push_back(std::move(definition));
  return *this;
}

std::string_view InitializationFailureReasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // Reached only by a value outside the named enumerators, since each case returns.
  return "PurchasingUnavailable";
}

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

// Compares against the names the switch prints, so reading and printing share one spelling. The
// match is exact: "appnotknown" gives false. The comma expression assigns out first and then
// returns true.
bool InitializationFailureReasonFromName(std::string_view name, InitializationFailureReason& out) {
  for (auto r : kInitReasons)
    if (InitializationFailureReasonName(r) == name) return out = r, true;
  return false;
}

bool PurchaseFailureReasonFromName(std::string_view name, PurchaseFailureReason& out) {
  for (auto r : kPurchaseReasons)
    if (PurchaseFailureReasonName(r) == name) return out = r, true;
  return false;
}

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::tvOS: return "tvOS";
    case RuntimePlatform::Android: return "Android";
  }
  return "LinuxPlayer";
}

LocalPurchaseService::LocalPurchaseService(const ServiceConfig& config, MainThreadQueue& queue)
    : queue_(queue),
      presenter_(std::make_unique<HeadlessPurchasePresenter>(config.Flag("purchases.confirm", true))),
      initializeSeconds_(config.Number("purchases.initializeSeconds", 0.5, 0, 3600)),
      purchaseSeconds_(config.Number("purchases.purchaseSeconds", 0.5, 0, 3600)),
      restoreSucceeds_(config.Flag("purchases.restoreSucceeds", true)) {
  // An unknown name only logs: the member keeps its declared default, so a misspelt failure reason
  // means that step succeeds.
  const auto warn = [&config](const char* key, const std::string& value) {
    Log::Warning(kTag, Str(config.Origin(Str("purchases.", key)), ": \"purchases.", key, "\" names no known value (\"",
                           value, "\"); ignored"));
  };
  if (const std::string name = config.Text("purchases.initializeFailure"); !name.empty()) {
    InitializationFailureReason reason;
    if (InitializationFailureReasonFromName(name, reason)) initializeFailure_ = reason;
    else warn("initializeFailure", name);
  }
  if (const std::string name = config.Text("purchases.purchaseFailure"); !name.empty()) {
    PurchaseFailureReason reason;
    if (PurchaseFailureReasonFromName(name, reason)) purchaseFailure_ = reason;
    else warn("purchaseFailure", name);
  }
  // A name that matches leaves the loop running, which is harmless as the platform names are
  // distinct; without a match platform_ stays LinuxPlayer.
  if (const std::string name = config.Text("purchases.platform", "LinuxPlayer"); !name.empty()) {
    bool known = false;
    for (auto p : kPlatforms)
      if (RuntimePlatformName(p) == name) platform_ = p, known = true;
    if (!known) warn("platform", name);
  }
  if (const std::string name = config.Text("purchases.androidStore", "PlatformStore"); name == "NotSpecified") {
    androidStore_ = AndroidAppStore::NotSpecified;
  } else if (name == "OtherStore") {
    androidStore_ = AndroidAppStore::OtherStore;
  } else if (name != "PlatformStore") {
    warn("androidStore", name);
  }
  // A listing may leave out its fields: an empty object under "gems" gives the title "gems",
  // currency USD, amount 0 and available true.
  for (const std::string& id : config.Keys("purchases.products")) {
    const std::string key = "purchases.products." + id;
    Listing listing;
    listing.metadata.localizedPriceString = config.Text(key + ".price");
    listing.metadata.localizedTitle = config.Text(key + ".title", id);
    listing.metadata.localizedDescription = config.Text(key + ".description");
    listing.metadata.isoCurrencyCode = config.Text(key + ".currency", "USD");
    listing.metadata.localizedPrice = config.Number(key + ".amount", 0, 0, 1e9);
    listing.available = config.Flag(key + ".available", true);
    catalogue_[id] = std::move(listing);
  }
  // Ids are taken without checking them against the catalogue; RestoreTransactions later skips
  // those that are not among the initialised products.
  for (const std::string& id : config.TextList("purchases.owned")) owned_.insert(id);
}

LocalPurchaseService::~LocalPurchaseService() = default;

void LocalPurchaseService::SetPresenter(std::unique_ptr<PurchasePresenter> presenter) {
  PF_ASSERT(presenter != nullptr, "give the store a presenter (HeadlessPurchasePresenter without a window)");
  presenter_ = std::move(presenter);
}

void LocalPurchaseService::Initialize(PurchaseListener listener, const PurchaseConfiguration& configuration) {
  // Replaced before the early return, so an initialisation already queued reports to the newest
  // listener. The configuration of such a second call is not used.
  listener_ = std::move(listener);
  if (initializing_) return;
  initializing_ = true;
  ++initializeCount_;
  // The definitions are copied into the task because the caller's configuration may be gone when
  // it runs; mutable lets the task move them on.
  queue_.PostAfter(initializeSeconds_, guard_.Wrap([this, definitions = configuration.products()]() mutable {
    FinishInitialize(std::move(definitions));
  }));
}

void LocalPurchaseService::FinishInitialize(std::vector<ProductDefinition> definitions) {
  // Cleared before any callback, so a listener that calls Initialize from inside one starts a new
  // run instead of being turned away.
  initializing_ = false;
  if (initializeFailure_) {
    // The callback is copied before the call: if it calls Initialize, listener_ is overwritten,
    // which would destroy the function while it runs.
    if (auto fn = listener_.onInitializeFailed) fn(*initializeFailure_);
    return;
  }
  products_.clear();
  bool anyAvailable = false;
  for (ProductDefinition& definition : definitions) {
    Product product;
    // The catalogue is keyed by store id, whereas WithID searches by the game's id. A definition
    // without a listing stays in products_ with empty metadata and unavailable.
    if (const auto it = catalogue_.find(definition.storeSpecificId); it != catalogue_.end()) {
      product.metadata = it->second.metadata;
      product.availableToPurchase = it->second.available;
    }
    // Moved only after the lookup above, which still reads definition.storeSpecificId.
    product.definition = std::move(definition);
    anyAvailable = anyAvailable || product.availableToPurchase;
    products_.push_back(std::move(product));
  }
  // One available product is enough: with two definitions and one of them listed, both are kept
  // and initialisation succeeds. An empty definition list fails here too.
  if (!anyAvailable) {
    products_.clear();
    if (auto fn = listener_.onInitializeFailed) fn(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  initialized_ = true;
  // Comes before the pending deliveries, so the game holds the controller by the time
  // processPurchase is called.
  if (auto fn = listener_.onInitialized) fn(*this, *this);
  std::vector<std::string> pending;
  // Emptied first because Deliver appends to pendingDeliveries_ when the game answers Pending
  // again; such an id then waits for the next initialisation rather than growing the list being
  // walked.
  pending.swap(pendingDeliveries_);
  for (const std::string& id : pending) Deliver(id);
}

// The pointer leads into products_ and dies when FinishInitialize rebuilds it, so queued tasks
// carry the id and look it up again. With duplicate ids the first wins.
const Product* LocalPurchaseService::WithID(std::string_view id) const {
  for (const Product& p : products_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

void LocalPurchaseService::Fail(const std::string& productId, PurchaseFailureReason reason) {
  // Posted so that the listener is not called from inside InitiatePurchase. The lookup waits until
  // the task runs, and the fallback gives the listener a product with at least its ids when none
  // is found.
  queue_.Post(guard_.Wrap([this, productId, reason] {
    Product fallback;
    fallback.definition.id = fallback.definition.storeSpecificId = productId;
    const Product* product = WithID(productId);
    if (auto fn = listener_.onPurchaseFailed) fn(product ? *product : fallback, reason);
  }));
}

void LocalPurchaseService::InitiatePurchase(const Product& requested) {
  // Only the id is taken from the caller's product; availability is judged on the service's own
  // entry, so an outdated copy cannot decide it.
  const std::string id = requested.definition.id;
  const Product* product = WithID(id);
  // The order of these checks picks the reason: before initialisation even an unknown id reports
  // PurchasingUnavailable, not ProductUnavailable.
  if (!initialized_) return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
  if (!product || !product->availableToPurchase) return Fail(id, PurchaseFailureReason::ProductUnavailable);
  if (purchaseInFlight_) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
  // Must precede ConfirmPurchase, since the headless presenter answers inside that call. Set
  // afterwards, it would undo the reset made for a refusal, and later purchases would fail with
  // ExistingPurchasePending.
  purchaseInFlight_ = true;
  presenter_->ConfirmPurchase(*product, guard_.Wrap([this, id](bool confirmed) {
    if (!confirmed) {
      purchaseInFlight_ = false;
      Fail(id, PurchaseFailureReason::UserCancelled);
      return;
    }
    queue_.PostAfter(purchaseSeconds_, guard_.Wrap([this, id] {
      // Held through the whole delay and released before the outcome, so processPurchase may
      // itself start the next purchase.
      purchaseInFlight_ = false;
      if (purchaseFailure_) {
        Fail(id, *purchaseFailure_);
        return;
      }
      Deliver(id);
    }));
  }));
}

void LocalPurchaseService::Deliver(const std::string& productId) {
  // Searched afresh because products_ may have been rebuilt since the purchase began.
  const auto it =
      std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.definition.id == productId; });
  if (it == products_.end()) return;
  it->hasReceipt = true;
  // Each delivery takes a new number, so a product delivered as "local-1" and left pending comes
  // back under a later id.
  it->transactionID = Str("local-", nextTransaction_++);
  const Product delivered = *it;  // a copy: the game may re-initialise while handling it
  PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
  if (auto fn = listener_.processPurchase) result = fn(PurchaseEventArgs{delivered});
  if (result == PurchaseProcessingResult::Pending) {
    pendingDeliveries_.push_back(productId);
    return;
  }
  // Only a completed delivery makes a product restorable; one answered Pending has already
  // returned above.
  if (delivered.definition.type != ProductType::Consumable) owned_.insert(productId);
}

void LocalPurchaseService::RestoreTransactions(std::function<void(bool success)> done) {
  queue_.PostAfter(purchaseSeconds_, guard_.Wrap([this, done = std::move(done)] {
    if (restoreSucceeds_) {
      // A copy, so the loop does not depend on owned_, into which Deliver inserts while it runs.
      const std::vector<std::string> owned(owned_.begin(), owned_.end());
      for (const std::string& id : owned)
        if (const Product* p = WithID(id); p && p->definition.type != ProductType::Consumable) Deliver(id);
    }
    // Called after the deliveries, so the game has handled the restored products by then. A
    // configured failure delivers nothing and reports false.
    if (done) done(restoreSucceeds_);
  }));
}

}  // namespace pf
