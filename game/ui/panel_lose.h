// PanelLose: the popup that ends a lost level, three seconds after the hero died. It shows
// the level number and the coin total and offers Replay (after an interstitial from level
// 3 on), a skip to the next level paid for by a rewarded advertisement, Home, Rate and
// Share. Made once per run and shown again at every loss.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pf {
class Text;
}

namespace pinfall {

/// The lose popup; its buttons' click lists call the operations below.
class PanelLose final : public GamePopup {
 public:
  /// The number of the level just lost, as the player counts levels.
  pf::Ref<pf::Text> TxtLevel;
  /// The coin total.
  pf::Ref<pf::Text> TxtCoin;
  /// The frame of the coin counter.
  pf::Ref<pf::GameObject> BoderCoin;
  /// Prefix of the coin total.
  std::string _coin = "$ ";

  /// Plays the level again.
  void ButtonRePlay();
  /// Skips to the next level after a rewarded advertisement.
  void ButtonNextLevel();
  /// Back to the home screen.
  void ButtonHome();
  void ButtonShare();
  void ButtonRate();

  void OnEnable() override;

 private:
  void SkipRewarded();

  // A way off the panel has been taken: later presses until it shows again would start
  // a second one.
  bool leaving_ = false;
};

PINFALL_POPUP_NAME(PanelLose);

}  // namespace pinfall
