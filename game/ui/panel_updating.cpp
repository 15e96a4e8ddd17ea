/*
 * Leaves for the LoadingGame scene: the click plays, the music stops, and the popups are cleared
 * and this one hidden before the world is asked to load the scene.
 */
#include "game/ui/panel_updating.h"

#include "engine/data/component_registry.h"
#include "engine/scene/world.h"
#include "game/core/sound_manager.h"

namespace pinfall {

void PanelUpdating::ButtonHome() {
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.ButtonUI, 1.0f, true);
  sound.StopMusic();
  ClearAllPopup();
  Hide(false);
  gameObject().world().LoadScene("LoadingGame");
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelUpdating) {
  return pf::Describe<pinfall::PanelUpdating>("PanelUpdating")
      .Inherits<pinfall::GamePopup>()
      .Operation("ButtonHome", &pinfall::PanelUpdating::ButtonHome);
}
