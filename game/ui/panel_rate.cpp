/*
 * Both answers leave through CloseAndShowWin, which closes this popup, clears the popup manager
 * and then asks it for the win panel.
 */
#include "game/ui/panel_rate.h"

#include "engine/data/component_registry.h"
#include "game/core/save_load_data.h"
#include "game/ui/level_flow.h"
#include "game/ui/panel_win.h"
#include "game/ui/store_page.h"

namespace pinfall {

void PanelRate::ButtonRate() {
  PlayButtonSound(false);
  OpenStorePage();
  CloseAndShowWin();
  // Set before SaveData, so that the save carries the flag.
  SaveLoadData::Data.IsRated = true;
  SaveLoadData::SaveData();
}

void PanelRate::ButtonBack() { CloseAndShowWin(); }

void PanelRate::CloseAndShowWin() {
  DefaultClosePopup();
  UiManager* ui = UiManager::Instance.Get();
  // Without a manager the popup still closes, but no win panel follows.
  if (ui == nullptr) return;
  ui->ClearPopup();
  ui->ShowPopup<PanelWin>({}, {}, true, true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelRate) {
  return pf::Describe<pinfall::PanelRate>("PanelRate")
      .Inherits<pinfall::GamePopup>()
      .Operation("ButtonRate", &pinfall::PanelRate::ButtonRate)
      .Operation("ButtonBack", &pinfall::PanelRate::ButtonBack);
}
