// Support for the popup tests: the game fixture with the shipped interface root in the
// world and popups made in code (with or without the shared popup animator), so the
// stack rules can be watched on plain objects.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/game_popup.h"
#include "game/ui/super_image.h"
#include "game/ui/ui_manager.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {

class PopupTest : public GameTestEngine {
 protected:
  PopupTest() {
    pf::GameObject* root = Instantiate("UiManager");
    EXPECT_NE(root, nullptr);
    ui_ = UiManager::Instance.Get();
  }

  /// A popup under the popup parent; `animated` gives it the shared show/hide animator.
  GamePopup& MakePopup(const std::string& name, bool animated) {
    pf::World::ConstructionScope scope(world());
    pf::GameObject& object = world().CreateObject(name, &ui_->gamePopupParent->transform());
    GamePopup& popup = object.AddComponent<GamePopup>();
    if (animated) {
      pf::Animator& animator = object.AddComponent<pf::Animator>();
      animator.controller = "popup";
      animator.unscaledTime = true;
      popup.animatorController = &animator;
    }
    object.SetActive(false);
    return popup;
  }
  void Show(GamePopup& popup, bool hideLast = true, bool dimmer = true, GamePopup::Action onClose = {}) {
    popup.Show(&popup, hideLast, {}, std::move(onClose), dimmer);
  }
  static bool Active(const GamePopup& popup) { return popup.gameObject().activeSelf(); }
  bool DimmerShown() const { return ui_->SuperImage()->gameObject().activeSelf(); }
  static GamePopup* StackAt(std::size_t i) {
    return i < GamePopup::currentPopups.size() ? GamePopup::currentPopups[i].Get() : nullptr;
  }

  UiManager* ui_ = nullptr;
};

}  // namespace pinfall::test
