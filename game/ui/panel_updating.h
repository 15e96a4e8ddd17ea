// PanelUpdating: the notice that the player has finished every level there is. Its Home
// button clears the popups and goes back to the loading scene and the home screen.
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The all-levels-done notice.
class PanelUpdating final : public GamePopup {
 public:
  void ButtonHome();
};
PINFALL_POPUP_NAME(PanelUpdating);

}  // namespace pinfall
