// PanelPause: the small panel P brings up over a level being played. The level freezes
// (the game clock stops) while it shows; Resume (or P, or the back key) lets it run on,
// Replay starts the level afresh and Home leaves it. The clock comes back however the
// panel goes, so a panel cleared by a scene change never leaves the game frozen.
#pragma once

#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

/// The pause panel; its buttons' click lists call the operations below.
class PanelPause final : public GamePopup {
 public:
  PanelPause() { handlesEscapeKey = true; }

  /// Shows the panel over the level being played, when one is and nothing else is on
  /// screen; on the panel itself it resumes. True when the pause changed.
  static bool TogglePause();
  /// True while a level is being played with no popup over it: what P may pause.
  static bool LevelPausable();

  /// Closes the panel and lets the level run on.
  void ButtonResume();
  /// Closes the panel and starts the level afresh.
  void ButtonReplay();
  /// Closes the panel and goes to the home screen.
  void ButtonHome();

  void OnEscapeKeyClicked() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RestoreClock();
  float savedTimeScale_ = 1.0f;
  bool frozen_ = false;
  bool leaving_ = false;
};
PINFALL_POPUP_NAME(PanelPause);

}  // namespace pinfall
