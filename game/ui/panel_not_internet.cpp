/*
 * The notice's one action hands straight over to the popup base's default close, registered by
 * name for its button.
 */
#include "game/ui/panel_not_internet.h"

#include "engine/data/component_registry.h"

namespace pinfall {

void PanelNotInternet::ClosePopup() { DefaultClosePopup(); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelNotInternet) {
  return pf::Describe<pinfall::PanelNotInternet>("PanelNotInternet")
      .Inherits<pinfall::GamePopup>()
      .Operation("ClosePopup", &pinfall::PanelNotInternet::ClosePopup);
}
