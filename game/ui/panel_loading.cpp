#include "game/ui/panel_loading.h"

#include "engine/data/component_registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/sound_manager.h"
#include "game/ui/panel_home.h"

namespace pinfall {

void PanelLoading::OnEnable() {
  SoundManager::Instance().StopMusic();
  if (pf::Image* fill = loadingFill.Get()) {
    fill->fillAmount = 0;
    fillTween_.Kill();
    pf::Ref<pf::Image> target = fill;
    fillTween_ = pf::Tweens::Value(*fill, 0.0f, 1.0f, fillSeconds,
                                   [target](float amount) {
                                     if (pf::Image* image = target.Get()) image->fillAmount = amount;
                                   })
                     .SetEase(pf::Ease::Linear)
                     .SetUpdate(true);
  }
}

void PanelLoading::OnDisable() { fillTween_.Kill(); }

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
      .Field("loadingFill", &pinfall::PanelLoading::loadingFill)
      .Field("fillSeconds", &pinfall::PanelLoading::fillSeconds)
      .Operation("EndAnimationLoading", &pinfall::PanelLoading::EndAnimationLoading);
}
