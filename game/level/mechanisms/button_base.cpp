/*
 * Toggles a state on pointer down and uses the displayed sprite as the record of whether the
 * button is already held. The release restores the up sprite, which is what lets the next press
 * through.
 */
#include "game/level/mechanisms/button_base.h"

#include "engine/data/component_registry.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/sound_manager.h"

namespace pinfall {

void ButtonBase::OnPointerDown(const pf::PointerEvent&) {
  if (pf::SpriteRenderer* picture = button.Get()) {
    // Returns before isOn changes, so a press on a button already showing its down sprite has no
    // sound and no announcement.
    if (picture->sprite == buttonClickDown) return;
    picture->SetSprite(buttonClickDown);
  }
  isOn = !isOn;
  SoundManager& sounds = SoundManager::Instance();
  sounds.PlaySound(sounds.Button_red_on_Off, 1.0f, false);
  clickEvent.Invoke(isOn);
}

void ButtonBase::OnPointerUp(const pf::PointerEvent&) {
  // Leaving the down sprite in place is what makes OnPointerDown refuse later presses.
  if (isOneClick) return;
  if (pf::SpriteRenderer* picture = button.Get()) picture->SetSprite(buttonClickUp);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ButtonBase) {
  using pinfall::ButtonBase;
  return pf::Describe<ButtonBase>("ButtonBase")
      .Field("button", &ButtonBase::button)
      .Field("buttonClickDown", &ButtonBase::buttonClickDown)
      .Field("buttonClickUp", &ButtonBase::buttonClickUp)
      .Field("isOneClick", &ButtonBase::isOneClick)
      .Field("isOn", &ButtonBase::isOn)
      .Field("clickEvent", &ButtonBase::clickEvent);
}
