// PanelCoinStore: the coin store, selling the four coin packs as in-app purchases. Prices
// come from the purchase service once, the first time the store shows; a store opened
// before the service was ready keeps the template's placeholder prices for the run. The
// balance follows every coin change while the store lives, so coins bought here show as
// soon as the purchase is processed. Opened from the character store it keeps the level
// frozen as that store did, until it closes.
#pragma once

#include <any>

#include "engine/scene/ref.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pf {
class Text;
}

namespace pinfall {

/// The coin store.
class PanelCoinStore final : public GamePopup {
 public:
  PanelCoinStore() { handlesEscapeKey = true; }

  /// The coin balance.
  pf::Ref<pf::Text> TxtCoin;
  /// Prices of "product_1000_coin", "product_2500_coin", "product_5000_coin", "product_8000_coin".
  pf::Ref<pf::Text> txtPack1;
  pf::Ref<pf::Text> txtPack2;
  pf::Ref<pf::Text> txtPack3;
  pf::Ref<pf::Text> txtPack4;
  /// What each row credits, filled from the store manager so a row never promises other
  /// coins than the purchase gives.
  pf::Ref<pf::Text> txtAmount1;
  pf::Ref<pf::Text> txtAmount2;
  pf::Ref<pf::Text> txtAmount3;
  pf::Ref<pf::Text> txtAmount4;

  /// Buy a pack.
  void ButtonBuy1000Coin();
  void ButtonBuy2500Coin();
  void ButtonBuy5000Coin();
  void ButtonBuy8000Coin();
  /// Closes the store.
  void ButtonBack();
  /// Coin_Change handler: shows the balance.
  void Callback(const std::any& obj);
  /// Takes over a frozen level from the popup that opened this store: time stays at 0
  /// until this store closes (and that popup, shown again, freezes it once more).
  void KeepLevelFrozen();

  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ShowCoin();
  static void Buy(const char* productId);
  bool listening_ = false;
  bool frozen_ = false;
};
PINFALL_POPUP_NAME(PanelCoinStore);

}  // namespace pinfall
