// PanelQuitGame: asks before the game closes. The back key on the home screen opens it,
// as a phone player expects; Yes closes the application, No (or the back key again)
// keeps playing.
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The quit confirmation.
class PanelQuitGame final : public GamePopup {
 public:
  PanelQuitGame() { handlesEscapeKey = true; }

  /// Click, close the popup and quit the application.
  void ButtonYes();
  /// Click and close the popup.
  void ButtonNo();
};
PINFALL_POPUP_NAME(PanelQuitGame);

}  // namespace pinfall
