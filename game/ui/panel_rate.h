// PanelRate: the rate-the-game prompt that a win opens now and then instead of the win
// panel, for players who have not rated yet. Either answer closes it and shows the win
// panel; rating opens the store page and stops the prompt for good, declining lets it
// come back 30 levels later.
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The rate prompt; its buttons' click lists call the operations below.
class PanelRate final : public GamePopup {
 public:
  /// Opens the store page, then the win panel; the prompt does not come back.
  void ButtonRate();
  /// Not now: straight to the win panel.
  void ButtonBack();

 private:
  void CloseAndShowWin();
};

PINFALL_POPUP_NAME(PanelRate);

}  // namespace pinfall
