/*
 * Toggles a state on each accepted click, playing a shared button sound and, if the object has
 * one, its own audio source before announcing the new state. Press and release alone do nothing.
 */
#include "game/level/mechanisms/red_button_click.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "game/core/sound_manager.h"

namespace pinfall {

void RedButtonClick::OnCreate() { audioSource = gameObject().GetComponent<pf::AudioSource>(); }

void RedButtonClick::OnPointerClick(const pf::PointerEvent&) {
  // Both flags are needed: isClick is set by every accepted click, but blocks later ones only on a
  // one-click button.
  if (isOneClick && isClick) return;
  SoundManager& sounds = SoundManager::Instance();
  sounds.PlaySound(sounds.Button_red_on_Off, 1.0f, false);
  isClick = true;
  isOn = !isOn;
  if (pf::AudioSource* source = audioSource.Get()) source->Play();
  clickEvent.Invoke(isOn);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RedButtonClick) {
  using pinfall::RedButtonClick;
  // audioSource is not described here, since OnCreate looks it up on the object itself.
  return pf::Describe<RedButtonClick>("RedButtonClick")
      .Field("isOneClick", &RedButtonClick::isOneClick)
      .Field("isOn", &RedButtonClick::isOn)
      .Field("isClick", &RedButtonClick::isClick)
      .Field("clickEvent", &RedButtonClick::clickEvent);
}
