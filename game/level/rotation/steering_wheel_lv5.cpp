/*
 * Reports the wheel's angle as one fraction of its whole range and passes sound commands to an
 * audio source set in the scene data. OnCreate logs a missing source but stops nothing; the sound
 * methods check the reference themselves, so such a wheel turns in silence.
 */
#include "game/level/rotation/steering_wheel_lv5.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void SteeringWheelLv5::OnCreate() {
  // The level is still playable without it; a silent wheel is the safe answer.
  if (!audioSource.Get())
    pf::Log::Error("SteeringWheelLv5", pf::Str(gameObject().name(), ": SteeringWheelLv5 needs its audioSource"));
}

void SteeringWheelLv5::Announce(float z, bool) {
  // The start flag is ignored, so listeners also hear the resting position. The fraction is stored
  // before the call, so a listener reading steeringRotatePercent gets the new value.
  steeringRotatePercent = Range().Fraction(z);
  SteeringWheelChangedCallback.Invoke(steeringRotatePercent);
}

void SteeringWheelLv5::SoundPlayLooping() {
  if (pf::AudioSource* s = audioSource.Get()) {
    s->loop = true;
    s->Play();
  }
}

void SteeringWheelLv5::SoundResume() {
  if (pf::AudioSource* s = audioSource.Get()) s->Resume();
}

void SteeringWheelLv5::SoundPause() {
  if (pf::AudioSource* s = audioSource.Get()) s->Pause();
}

void SteeringWheelLv5::SoundStop() {
  if (pf::AudioSource* s = audioSource.Get()) s->Stop();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SteeringWheelLv5) {
  using pinfall::SteeringWheelLv5;
  return pf::Describe<SteeringWheelLv5>("SteeringWheelLv5")
      .Inherits<pinfall::SteeringWheelBase>()
      .Field("audioSource", &SteeringWheelLv5::audioSource)
      .Field("SteeringWheelChangedCallback", &SteeringWheelLv5::SteeringWheelChangedCallback);
}
