/*
 * Freezes the game by setting the engine's time scale to 0 while the panel is enabled. OnEnable
 * saves the running scale and RestoreClock puts it back, once per freeze, whether a button or
 * OnDisable calls it first. TogglePause is the way in and, with the panel on top, also the way
 * out.
 */
#include "game/ui/panel_pause.h"

#include "engine/data/component_registry.h"
#include "engine/time/engine.h"
#include "game/core/save_load_data.h"
#include "game/hero/hero_controller.h"
#include "game/ui/level_flow.h"

namespace pinfall {

bool PanelPause::LevelPausable() {
  const HeroController* hero = HeroController::Instance.Get();
  return hero != nullptr && hero->gameObject().activeInHierarchy() && !LevelEndUnderWay() &&
         GamePopup::Top() == nullptr;
}

bool PanelPause::TogglePause() {
  UiManager* ui = UiManager::Instance.Get();
  if (ui == nullptr) return false;
  // Must come before LevelPausable, which refuses while any popup is up, this panel included.
  if (auto* panel = dynamic_cast<PanelPause*>(GamePopup::Top())) {
    panel->ButtonResume();
    return true;
  }
  if (!LevelPausable()) return false;
  return ui->ShowPopup<PanelPause>({}, {}, false, true) != nullptr;
}

void PanelPause::OnEnable() {
  leaving_ = false;
  pf::Time& time = engine().time();
  // Enabling while already frozen must not save the 0 set below, or resuming would restore 0
  // instead of, say, 1.
  if (!frozen_) savedTimeScale_ = time.timeScale;
  time.timeScale = 0;
  frozen_ = true;
}

void PanelPause::OnDisable() { RestoreClock(); }

void PanelPause::RestoreClock() {
  if (!frozen_) return;
  frozen_ = false;
  engine().time().timeScale = savedTimeScale_;
}

void PanelPause::ButtonResume() {
  if (leaving_) return;
  leaving_ = true;
  PlayButtonSound(false);
  RestoreClock();
  // The clock already runs here; the panel itself is hidden only in this callback.
  DefaultClosePopup([self = pf::Ref<PanelPause>(this)] {
    if (PanelPause* panel = self.Get()) panel->Hide(true);
  });
}

void PanelPause::OnEscapeKeyClicked() { ButtonResume(); }

void PanelPause::ButtonReplay() {
  if (leaving_) return;
  leaving_ = true;
  PlayButtonSound(false);
  RestoreClock();
  Hide(true);
  EnterLevel(SaveLoadData::Data.CurrentLevel);
}

void PanelPause::ButtonHome() {
  if (leaving_) return;
  leaving_ = true;
  // Stopped before the click is played, so that the click is not cut off too.
  StopEffectsAndMusic();
  PlayButtonSound(false);
  RestoreClock();
  Hide(true);
  ReturnHome();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelPause) {
  return pf::Describe<pinfall::PanelPause>("PanelPause")
      .Inherits<pinfall::GamePopup>()
      .Operation("ButtonResume", &pinfall::PanelPause::ButtonResume)
      .Operation("ButtonReplay", &pinfall::PanelPause::ButtonReplay)
      .Operation("ButtonHome", &pinfall::PanelPause::ButtonHome);
}
