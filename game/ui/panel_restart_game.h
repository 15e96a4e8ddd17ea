// PanelRestartGame: asks before the level starts over. Yes closes the popup and loads the
// current level afresh (bars reset first); No closes it. No screen opens it yet.
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The restart confirmation.
class PanelRestartGame final : public GamePopup {
 public:
  PanelRestartGame() { handlesEscapeKey = true; }

  /// Click, close the popup and load the current level again.
  void ButtonYes();
  /// Click and close the popup.
  void ButtonNo();
};
PINFALL_POPUP_NAME(PanelRestartGame);

}  // namespace pinfall
