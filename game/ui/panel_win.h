// PanelWin: the popup that ends a won level. Each time it shows it counts the coin total
// up through the 100 coins just earned, and offers either 100 extra coins for a rewarded
// advertisement or the ad removal. Next goes on to the level the win advanced to (after
// an interstitial from level 3 on), or to the all-levels-done notice after the last
// level; Home returns to the home screen; Rate and Share lead to the store page.
//
// The panel is made once per run and shown again at every win, so its activation, not
// its creation, prepares each showing.
#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pf {
class Text;
}

namespace pinfall {

/// The win popup; its buttons' click lists call the operations below.
class PanelWin final : public GamePopup {
 public:
  /// Seconds between two steps of the coin count-up.
  static constexpr float kCountStepSeconds = 0.016f;
  /// Coins the extra-coins advertisement gives.
  static constexpr std::int32_t kExtraCoins = 100;

  /// The coin counter ("$ " and the count).
  pf::Ref<pf::Text> TxtCoin;
  /// The number of the level just won, as the player counts levels.
  pf::Ref<pf::Text> TxtLevel;
  /// Price of the ad removal; keeps its placeholder until the store knows the price.
  pf::Ref<pf::Text> TxtPriceNoAds;
  /// The extra-coins button and the ad-removal button; one of them shows at a time.
  pf::Ref<pf::GameObject> ButtonX2Coin;
  pf::Ref<pf::GameObject> ButtonNoAds;

  /// 100 extra coins for a rewarded advertisement.
  void ButtonWatchAds();
  /// Starts the ad-removal purchase; the button hides when it is bought.
  void BtnNoAds();
  /// On to the next level (or the all-levels-done notice).
  void ButtonNextLevel();
  /// Back to the home screen.
  void ButtonHome();
  void ButtonShare();
  void ButtonRate();

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowPrice();
  void StartCountUp();
  pf::Routine CountUp();
  void ChooseOffer();
  void GrantExtraCoins();
  void HideNoAdsButton();

  pf::RoutineHandle countUp_;
  // A way off the panel has been taken (Next or Home): later presses until it shows again
  // would start a second one.
  bool leaving_ = false;
  int noAdsListeners_ = 0;
};

PINFALL_POPUP_NAME(PanelWin);

}  // namespace pinfall
