#include "game/ui/panel_loading.h"

#include "engine/data/component_registry.h"
#include "game/core/sound_manager.h"
#include "game/ui/panel_home.h"

namespace pinfall {

void PanelLoading::OnEnable() { SoundManager::Instance().StopMusic(); }

void PanelLoading::EndAnimationLoading() {
  // Taken off the stack at once rather than left under the home popup: otherwise the
  // home popup hiding itself on the first run would bring the loading screen back, and
  // its animation would open the home screen over the level.
  if (Top() == this) Hide(true);
  gameObject().SetActive(false);
  if (UiManager* ui = UiManager::Instance.Get()) ui->ShowPopup<PanelHome>({}, {}, true, true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelLoading) {
  return pf::Describe<pinfall::PanelLoading>("PanelLoading")
      .Inherits<pinfall::GamePopup>()
      .Operation("EndAnimationLoading", &pinfall::PanelLoading::EndAnimationLoading);
}
