/*
 * Switches two electrodes, a sound and a bolt together through one method for on and one for off.
 * The bool form of ChangeOnOff picks between them; the form without arguments flips PlayAwake
 * first and passes on the result. A part that is not set is skipped and the others still switch.
 */
#include "game/level/traps/light_trap_lv82.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void LightTrapLv82::OnCreate() {
  _audioSource = pf::Ref<pf::AudioSource>(gameObject().GetComponent<pf::AudioSource>());
}

// Applies PlayAwake as it stands; the toggle form would start the trap in the opposite state.
void LightTrapLv82::OnStart() { ChangeOnOff(PlayAwake); }

void LightTrapLv82::ChangeOnLight() {
  if (pf::SkeletonAnimation* top = Top.Get()) top->SetAnimation(0, On, true);
  if (pf::SkeletonAnimation* bot = Bot.Get()) bot->SetAnimation(0, On, true);
  if (pf::AudioSource* crackle = _audioSource.Get()) crackle->Play();
  if (pf::GameObject* bolt = Light.Get()) bolt->SetActive(true);
}

void LightTrapLv82::ChangeOffLight() {
  if (pf::SkeletonAnimation* top = Top.Get()) top->SetAnimation(0, Off, false);
  if (pf::SkeletonAnimation* bot = Bot.Get()) bot->SetAnimation(0, Off, false);
  if (pf::AudioSource* crackle = _audioSource.Get()) crackle->Stop();
  if (pf::GameObject* bolt = Light.Get()) bolt->SetActive(false);
}

void LightTrapLv82::ChangeOnOff(bool on) {
  if (on) ChangeOnLight();
  else ChangeOffLight();
}

void LightTrapLv82::ChangeOnOff() {
  // If PlayAwake starts true, the first toggle stores false and switches off, and the second
  // switches on again.
  PlayAwake = !PlayAwake;
  ChangeOnOff(PlayAwake);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::LightTrapLv82) {
  using pinfall::LightTrapLv82;
  // ChangeOnOff is overloaded, so each registration spells out its signature to pick one; the bare
  // member address would be ambiguous.
  return pf::Describe<LightTrapLv82>("LightTrapLv82")
      .Field("Top", &LightTrapLv82::Top)
      .Field("Bot", &LightTrapLv82::Bot)
      .Field("On", &LightTrapLv82::On)
      .Field("Off", &LightTrapLv82::Off)
      .Field("Light", &LightTrapLv82::Light)
      .Field("PlayAwake", &LightTrapLv82::PlayAwake)
      .Operation("ChangeOnLight", &LightTrapLv82::ChangeOnLight)
      .Operation("ChangeOffLight", &LightTrapLv82::ChangeOffLight)
      .Operation<void(bool)>("ChangeOnOff", &LightTrapLv82::ChangeOnOff)
      .Operation<void()>("ChangeOnOff", &LightTrapLv82::ChangeOnOff);
}
