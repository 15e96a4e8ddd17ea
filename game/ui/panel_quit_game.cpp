/*
 * Both answers play the click before closing; Yes hides the popup directly and then quits the
 * engine, while No takes the default close.
 */
#include "game/ui/panel_quit_game.h"

#include "engine/data/component_registry.h"
#include "engine/time/engine.h"
#include "game/ui/level_flow.h"

namespace pinfall {

void PanelQuitGame::ButtonYes() {
  PlayButtonSound(false);
  Hide(false);
  // Without a current engine, Yes does no more than hide the popup.
  if (pf::Engine* engine = pf::Engine::Current()) engine->Quit();
}

void PanelQuitGame::ButtonNo() {
  PlayButtonSound(false);
  DefaultClosePopup();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelQuitGame) {
  return pf::Describe<pinfall::PanelQuitGame>("PanelQuitGame")
      .Inherits<pinfall::GamePopup>()
      .Operation("ButtonYes", &pinfall::PanelQuitGame::ButtonYes)
      .Operation("ButtonNo", &pinfall::PanelQuitGame::ButtonNo);
}
