// PanelExitGame: a confirmation popup with no behaviour of its own beyond the popup base
// (it shows, hides and answers the back key like any popup). No screen opens it.
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The exit confirmation.
class PanelExitGame final : public GamePopup {
 public:
  PanelExitGame() { handlesEscapeKey = true; }
};
PINFALL_POPUP_NAME(PanelExitGame);

}  // namespace pinfall
