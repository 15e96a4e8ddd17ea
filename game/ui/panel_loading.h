// PanelLoading: the popup shown while the game starts. It stops the music whenever it
// shows; its animation ends with an event that calls EndAnimationLoading, which closes it
// and opens the home popup (which, the first time, goes straight into the current level).
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The loading screen.
class PanelLoading final : public GamePopup {
 public:
  /// End event of the loading animation.
  void EndAnimationLoading();

  void OnEnable() override;
};
PINFALL_POPUP_NAME(PanelLoading);

}  // namespace pinfall
