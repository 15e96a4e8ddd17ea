// Support for the character store and skin offer tests: the level-loop fixture (interface
// root, bars, bootstrap object with the shipped skin catalogue, hand-driven ads) plus the
// store's popups, a count of Hero_Init_Skin posts and the per-skin save entries.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/event_id.h"
#include "game/ui/charater_id_button.h"
#include "game/ui/panel_character_store.h"
#include "game/ui/panel_character_store_info.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall::test {

class SkinStoreTest : public LevelLoopTest {
 protected:
  // The shipped catalogue: 0 free, 1 three ads, 2 1000 coins, 3 five ads, 4 2500 coins.
  static constexpr int kAdSkin = 1;
  static constexpr int kAdPrice = 3;
  static constexpr int kCoinSkin = 2;
  static constexpr int kCoinPrice = 1000;

  SkinStoreTest() {
    EventDispatcherExtension::AddListener(
        EventID::Hero_Init_Skin,
        EventDispatcherExtension::ActionCallback::Keyed(this, 1, [this](const std::any&) { ++skinPosts_; }));
  }
  ~SkinStoreTest() override {
    EventDispatcherExtension::RemoveListener(EventID::Hero_Init_Skin,
                                             EventDispatcherExtension::ActionCallback::Keyed(this, 1, {}));
  }

  /// Opens the store as the top bar does and lets its set-up run (in real time).
  PanelCharacterStore& OpenStore() {
    PanelCharacterStore* store = ui_->ShowPopup<PanelCharacterStore>({}, {}, true, true);
    EXPECT_NE(store, nullptr);
    StepSeconds(0.5);
    return *store;
  }
  pf::GameObject& SkinButton(PanelCharacterStore& store, int skin) {
    pf::GameObject* button = Child(store.gameObject(), "ButtonSkin" + std::to_string(skin));
    EXPECT_NE(button, nullptr) << skin;
    return *button;
  }
  CharaterIDButton& SkinButtonOf(PanelCharacterStore& store, int skin) {
    return *SkinButton(store, skin).GetComponent<CharaterIDButton>();
  }
  void TapSkin(PanelCharacterStore& store, int skin) { Tap(SkinButton(store, skin)); }
  void TapBuy(PanelCharacterStore& store) { TapChild(store.gameObject(), "ButtonBuy"); }

  static PlayerData& Entry(int skin) { return SaveLoadData::Data.PlayerData[static_cast<std::size_t>(skin)]; }
  static bool Shown(const pf::Ref<pf::GameObject>& object) { return object && object->activeInHierarchy(); }
  static std::string Label(const pf::Ref<pf::Text>& text) { return text ? text->text : "<none>"; }

  int skinPosts_ = 0;
};

}  // namespace pinfall::test
