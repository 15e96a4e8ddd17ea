/*
 * Yes closes the popup first and then enters the level stored in the save data, while No just
 * closes it.
 */
#include "game/ui/panel_restart_game.h"

#include "engine/data/component_registry.h"
#include "game/core/save_load_data.h"
#include "game/ui/level_flow.h"

namespace pinfall {

void PanelRestartGame::ButtonYes() {
  PlayButtonSound(false);
  DefaultClosePopup();
  // CurrentLevel is passed unchanged, so the same level loads and no progress is written here.
  EnterLevel(SaveLoadData::Data.CurrentLevel);
}

void PanelRestartGame::ButtonNo() {
  PlayButtonSound(false);
  DefaultClosePopup();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelRestartGame) {
  return pf::Describe<pinfall::PanelRestartGame>("PanelRestartGame")
      .Inherits<pinfall::GamePopup>()
      .Operation("ButtonYes", &pinfall::PanelRestartGame::ButtonYes)
      .Operation("ButtonNo", &pinfall::PanelRestartGame::ButtonNo);
}
