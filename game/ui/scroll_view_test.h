// ScrollViewTest: the level-select popup. Its scroll content holds pages of level
// buttons in level order; each time it opens it numbers them from 0 and paints each
// button's background for the save record as it stands then: open, locked (a grey
// background under the lock mark) or the current level. Its pager (ScrollSnapSelectLevel) opens on the
// page of the current level.
#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pf {
class RectTransform;
}

namespace pinfall {

/// The level list.
class ScrollViewTest final : public GamePopup {
 public:
  ScrollViewTest() { handlesEscapeKey = true; }

  /// The scroll content: pages, each holding level buttons.
  pf::Ref<pf::RectTransform> Content;
  /// Backgrounds of an open level, a locked one and the current one.
  std::string BgButtonActive;
  std::string BgButtonNonActive;
  std::string BgButtonSelect;

  /// Numbers and paints every button.
  void InitData();
  /// Closes the list.
  void ButtonBack();

  void OnEnable() override;
};
PINFALL_POPUP_NAME(ScrollViewTest);

}  // namespace pinfall
