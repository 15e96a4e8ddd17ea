/*
 * Registers the button's click list as a data field and invokes it for interactable clicks.
 */
#include "engine/ui/button.h"

#include "engine/data/component_registry.h"

namespace pf {

PF_REGISTER_COMPONENT(Button) {
  return pf::Describe<Button>("Button").Inherits<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace pf
