/*
 * Keeps a boolean and the visibility of its check graphic in step: clicks and setters change the
 * value, and ShowGraphic copies it to the graphic.
 */
#include "engine/ui/toggle.h"

#include "engine/data/component_registry.h"
#include "engine/ui/graphic.h"

namespace pf {

PF_REGISTER_COMPONENT(Toggle) {
  return pf::Describe<Toggle>("Toggle")
      .Inherits<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool value) {
  if (value == isOn) return;
  // Stored before the callbacks run, so a listener that reads isOn sees the new value, and one
  // that sets the same value again returns at the test above.
  isOn = value;
  ShowGraphic();
  onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get(); g && g->enabled() != isOn) g->SetEnabled(isOn);
}

void Toggle::OnEnable() { ShowGraphic(); }

// Code may set isOn directly; the check follows it by the end of the frame.
void Toggle::OnLateUpdate() {
  Selectable::OnLateUpdate();
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace pf
