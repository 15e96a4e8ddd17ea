/*
 * Registers the exit popup, adding nothing to GamePopup's fields and operations.
 */
#include "game/ui/panel_exit_game.h"

#include "engine/data/component_registry.h"

PF_REGISTER_COMPONENT(pinfall::PanelExitGame) {
  return pf::Describe<pinfall::PanelExitGame>("PanelExitGame").Inherits<pinfall::GamePopup>();
}
