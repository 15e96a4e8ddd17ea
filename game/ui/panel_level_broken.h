// PanelLevelBroken: the notice shown when a level's scene cannot be loaded (a damaged or
// missing file). Without it the player would stand in an empty scene under the bars with
// the reason only in the log. Home goes back to the home screen; Skip moves on to the
// next level, free of charge since the fault is the game's.
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The broken-level notice.
class PanelLevelBroken final : public GamePopup {
 public:
  void ButtonHome();
  void ButtonSkip();
};
PINFALL_POPUP_NAME(PanelLevelBroken);

}  // namespace pinfall
