// PanelLoading: the popup shown while the game starts. It stops the music whenever it
// shows; its animation ends with an event that calls EndAnimationLoading, which closes it
// and opens the home popup (which, the first time, goes straight into the current level).
#pragma once

#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pf {
class Image;
}

namespace pinfall {

/// The loading screen.
class PanelLoading final : public GamePopup {
 public:
  /// The progress bar's fill (a filled image); may be null.
  pf::Ref<pf::Image> loadingFill;
  /// Seconds the fill takes to grow full, in real time (about the loading animation's length).
  float fillSeconds = 1.9f;

  /// End event of the loading animation.
  void EndAnimationLoading();

  void OnEnable() override;
  void OnDisable() override;

 private:
  pf::Tween fillTween_;
};
PINFALL_POPUP_NAME(PanelLoading);

}  // namespace pinfall
