// PanelHome: the home screen, a popup of the persistent canvas. The first time it shows
// in a run it does not stay: on its first frame it saves, hides itself, resets the bars
// and loads the current level, so the player goes from the loading screen straight into
// play. Every later showing (after a Home button led back to the loading scene) is the
// home screen itself, with its coin count, sound mark and buttons.
#pragma once

#include <any>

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
  /// The coin balance.
  pf::Ref<pf::Text> TxtCoin;
  /// The sound-off mark over the sound button.
  pf::Ref<pf::GameObject> IconSoundOff;
  /// The remove-ads button.
  pf::Ref<pf::GameObject> BtnNoAds;

  /// Hides the home screen and loads the current level.
  void ButtonPlay();
  /// Flips the sound switch, saves and applies it.
  void ButtonSound();
  /// Coin_Change handler: shows the balance.
  void Callback(const std::any& obj);

  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ShowCoin();
  void ShowSoundIcon();
};
PINFALL_POPUP_NAME(PanelHome);

}  // namespace pinfall
