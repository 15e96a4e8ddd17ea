// PanelNotInternet: the notice that no advertisement is available right now, shown over
// the screen whose rewarded button was pressed (which stays visible beneath). Its one
// button closes it.
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The no-advertisement notice.
class PanelNotInternet final : public GamePopup {
 public:
  /// Closes the notice (no click sound).
  void ClosePopup();
};
PINFALL_POPUP_NAME(PanelNotInternet);

}  // namespace pinfall
