/*
 * Drives one button of the level list. InitButtonLevel stores the level and draws its number and
 * lock, and ButtonSelectlv checks the limit again when pressed, then saves the choice and enters
 * the level. Test mode is read through API::Instance, which creates the API object if there is
 * none.
 */
#include "game/ui/button_test_lv.h"

#include <string>

#include "engine/data/component_registry.h"
#include "engine/ui/text.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/services/api.h"
#include "game/ui/level_flow.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

namespace {
bool TestMode() { return API::Instance().Data.IsModeTest; }
}  // namespace

// With CurrentLevelMax at 4, level 4 is open and shows "5", while level 5 is locked.
bool ButtonTestLv::IsOpen(std::int32_t level) { return SaveLoadData::Data.CurrentLevelMax >= level || TestMode(); }

void ButtonTestLv::InitButtonLevel(int level) {
  Level = level;
  if (pf::Text* text = TxtLevel.Get()) text->text = std::to_string(level + 1);
  if (pf::GameObject* lock = IconLock.Get()) lock->SetActive(!IsOpen(level));
}

void ButtonTestLv::ButtonSelectlv() {
  // Test mode lifts the player's own limit, but MAX_LEVEL still caps the choice.
  const std::int32_t limit = TestMode() ? GameConfig::MAX_LEVEL : SaveLoadData::Data.CurrentLevelMax;
  if (Level > limit) return;
  PlayButtonSound(false);
  // The choice is saved before popups close and the level is entered.
  SaveLoadData::Data.CurrentLevel = Level;
  SaveLoadData::SaveData();
  if (UiManager* ui = UiManager::Instance.Get()) ui->ClearPopup();
  EnterLevel(Level);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ButtonTestLv) {
  return pf::Describe<pinfall::ButtonTestLv>("ButtonTestLv")
      .Field("TxtLevel", &pinfall::ButtonTestLv::TxtLevel)
      .Field("IconLock", &pinfall::ButtonTestLv::IconLock)
      .Operation("InitButtonLevel", &pinfall::ButtonTestLv::InitButtonLevel)
      .Operation("ButtonSelectlv", &pinfall::ButtonTestLv::ButtonSelectlv);
}
