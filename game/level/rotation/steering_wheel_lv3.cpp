/*
 * Turns the wheel's angle into a fraction of the travel on its current side and passes it to the
 * listeners together with that side. The sound methods act on an audio source that OnCreate looks
 * up, so before OnCreate has run, or on an object without a source, they do nothing.
 */
#include "game/level/rotation/steering_wheel_lv3.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void SteeringWheelLv3::OnCreate() {
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  _isaudioSourceNotNull = audioSource.Get() != nullptr;
}

void SteeringWheelLv3::Announce(float z, bool atStart) {
  // Returning here also leaves steeringRotatePercent at its previous value.
  if (atStart) return;
  const bool positiveSide = z > 0.0f;
  const float end = positiveSide ? wheelRotationRange.y : wheelRotationRange.x;
  // A side whose end is zero has no way to go: it reads as not turned at all.
  const float f = z / end;
  // The finite test must come before the clamp: a nonzero z over 0 is infinite and would clamp to
  // 1, while 0 / 0 is NaN and would pass through. With a range of (-90, 45), z = -30 gives 0.33
  // and false, and z = 60 gives 1.33, held to 1, and true.
  steeringRotatePercent = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
  SteeringWheelChangedCallback.Invoke(steeringRotatePercent, positiveSide);
}

void SteeringWheelLv3::SoundPlayLooping() {
  if (!_isaudioSourceNotNull) return;
  // The flag is fixed at creation, so the reference is asked again before use.
  if (pf::AudioSource* s = audioSource.Get()) {
    s->loop = true;
    s->Play();
  }
}

void SteeringWheelLv3::SoundResume() {
  if (!_isaudioSourceNotNull) return;
  if (pf::AudioSource* s = audioSource.Get()) s->Resume();
}

void SteeringWheelLv3::SoundPause() {
  if (!_isaudioSourceNotNull) return;
  if (pf::AudioSource* s = audioSource.Get()) s->Pause();
}

void SteeringWheelLv3::SoundStop() {
  if (!_isaudioSourceNotNull) return;
  if (pf::AudioSource* s = audioSource.Get()) s->Stop();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SteeringWheelLv3) {
  using pinfall::SteeringWheelLv3;
  return pf::Describe<SteeringWheelLv3>("SteeringWheelLv3")
      .Inherits<pinfall::SteeringWheelBase>()
      .Field("SteeringWheelChangedCallback", &SteeringWheelLv3::SteeringWheelChangedCallback);
}
