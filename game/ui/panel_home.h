// PanelHome: the home screen, a popup of the persistent canvas. The first time it shows
// in a run it does not stay: on its first frame it saves, hides itself, resets the bars
// and loads the current level, so the player goes from the loading screen straight into
// play. Every later showing (after a Home button led back to the loading scene) is the
// home screen itself, with its coin count, sound mark and buttons: play, rate, sound,
// privacy policy, remove ads, and the coin store, character store and level list over
// it. The back key there asks before quitting (PanelQuitGame).
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pf {
class Text;
}

namespace pinfall {

/// The home screen.
class PanelHome final : public GamePopup {
 public:
  PanelHome() { handlesEscapeKey = true; }

  /// The coin balance.
  pf::Ref<pf::Text> TxtCoin;
  /// The sound-off mark over the sound button.
  pf::Ref<pf::GameObject> IconSoundOff;
  /// The remove-ads button.
  pf::Ref<pf::GameObject> BtnNoAds;
  /// The privacy-policy page, a setting of the template; only http(s) addresses open.
  std::string LinkPolicy;

  /// Hides the home screen and loads the current level.
  void ButtonPlay();
  /// Opens the store page and marks the game rated.
  void ButtonRate();
  /// Flips the sound switch, saves and applies it.
  void ButtonSound();
  /// Opens the privacy-policy page.
  void ButtonPolicy();
  /// Buys the ad removal; the button goes once the purchase is reported.
  void ButtonNoAds();
  /// Open the coin store, the character store and the level list over the home screen.
  void ButtonPanelCoinStore();
  void ButtonPanelCharacter();
  void ButtonPanelSelectLevel();
  /// Back key: asks whether to quit.
  void OnEscapeKeyClicked() override;
  /// Coin_Change handler: shows the balance.
  void Callback(const std::any& obj);

  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ShowCoin();
  void ShowSoundIcon();
  void HideNoAdsWhenBought();
  void ShowOver(std::string_view popupName);
};
PINFALL_POPUP_NAME(PanelHome);

}  // namespace pinfall
