/*
 * Forwards presses to UiManager and remembers in held_ whether one is still open, so that
 * switching the controls off in mid-press can send the stop.
 */
#include "game/ui/move_controls.h"

#include "engine/data/component_registry.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

void MoveControls::OnClickMove(bool move) {
  held_ = true;
  if (UiManager* ui = UiManager::Instance.Get()) ui->OnClickMove(move);
}

void MoveControls::OnClickStop() {
  held_ = false;
  if (UiManager* ui = UiManager::Instance.Get()) ui->OnClickStop();
}

void MoveControls::OnDisable() {
  // Without this test a disable with no press open would send a stop too.
  if (held_) OnClickStop();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::MoveControls) {
  return pf::Describe<pinfall::MoveControls>("MoveControls")
      .Operation("OnClickMove", &pinfall::MoveControls::OnClickMove)
      .Operation("OnClickStop", &pinfall::MoveControls::OnClickStop);
}
