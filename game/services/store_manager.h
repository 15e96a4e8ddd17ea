// StoreManager: sells the game's five products through the in-app purchase service —
// four consumable coin packs and the non-consumable ad removal. It initialises the
// service, starts purchases, gives the store screens localised prices, restores
// purchases on request, and applies each completed purchase to the save record. Every
// failure is logged and otherwise silent: a purchase asked for before initialisation is
// dropped (and initialisation started again), a price asked for then is empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/services/purchase_service.h"

namespace pinfall {

/// Persistent singleton; created on first use when the scene does not carry one.
class StoreManager final : public pf::Behaviour {
 public:
  static constexpr std::string_view Product_1000_coin = "product_1000_coin";
  static constexpr std::string_view Product_2500_coin = "product_2500_coin";
  static constexpr std::string_view Product_5000_coin = "product_5000_coin";
  static constexpr std::string_view Product_8000_coin = "product_8000_coin";
  static constexpr std::string_view Product_No_Ads = "remove_ads";

  /// The live manager; null when there is none.
  static pf::Ref<StoreManager> instance;
  /// The live manager, created first (a persistent object "StoreManager") when there is none.
  static StoreManager& Instance();

  /// The purchase service's controller and extensions, set when it reports itself
  /// initialised. They belong to the engine's service hub and are cleared when the live
  /// manager goes.
  static pf::PurchaseController* m_StoreController;
  static pf::PurchaseExtensions* m_StoreExtensionProvider;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// The coins a pack credits when bought (the two larger packs carry a bonus over their
  /// ids), 0 for a product that is not a coin pack. The store's rows show the same figure.
  static std::int32_t CoinsOf(std::string_view productId);

  /// Both the controller and the extensions are set.
  static bool IsInitialized();
  void InitializePurchasing();
  void BuyItem(const std::string& productId);
  /// The product's localised price, or "" (with initialisation started) before the
  /// service is ready, or for an unknown product.
  std::string GetPrice(const std::string& productID);
  void Restore();

  // --- Listener operations ---
  void OnInitialized(pf::PurchaseController& controller, pf::PurchaseExtensions& extensions);
  void OnInitializeFailed(pf::InitializationFailureReason reason);
  pf::PurchaseProcessingResult ProcessPurchase(const pf::PurchaseEventArgs& args);
  void OnPurchaseFailed(const pf::Product& product, pf::PurchaseFailureReason reason);
};

}  // namespace pinfall
