/*
 * Opens the loading popup when the scene starts. UiManager must have set its Instance by then; if
 * it has not, an error is logged and no popup is shown.
 */
#include "game/core/loading_controller.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "game/ui/panel_loading.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

void LoadingController::OnStart() {
  UiManager* ui = UiManager::Instance.Get();
  if (ui == nullptr) {
    pf::Log::Error("LoadingController", "no UiManager in the loading scene: the game cannot show its screens");
    return;
  }
  ui->ShowPopup<PanelLoading>({}, {}, true, true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::LoadingController) {
  return pf::Describe<pinfall::LoadingController>("LoadingController");
}
