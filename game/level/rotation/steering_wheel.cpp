/*
 * Fills in what the base wheel leaves open: how far a drag total may run, how an angle is
 * reported, and the sound, which is applied to all the object's audio sources together.
 */
#include "game/level/rotation/steering_wheel.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void SteeringWheel::OnCreate() {
  audioSource.clear();
  for (pf::AudioSource* source : gameObject().GetComponents<pf::AudioSource>()) audioSource.emplace_back(source);
}

float SteeringWheel::LimitDragged(float dragged) const {
  const WheelRange range = Range();
  // The limits are relative to the angle at the press: in a range of 0 to 270 with the wheel at
  // 200, the total may run from -200 to 70, so their sum stays within the range.
  return std::clamp(dragged, range.Low() - lastAngles, range.High() - lastAngles);
}

void SteeringWheel::Announce(float z, bool) {
  // Stored before the callback runs, so a listener that reads the field sees the new fraction.
  steeringRotatePercent = Range().Fraction(z);
  SteeringWheelChangedCallback.Invoke(steeringRotatePercent);
}

void SteeringWheel::SoundPlayLooping() {
  for (const pf::Ref<pf::AudioSource>& ref : audioSource)
    if (pf::AudioSource* s = ref.Get()) {
      s->loop = true;
      s->Play();
    }
}

void SteeringWheel::SoundResume() {
  for (const pf::Ref<pf::AudioSource>& ref : audioSource)
    if (pf::AudioSource* s = ref.Get()) s->Resume();
}

void SteeringWheel::SoundPause() {
  for (const pf::Ref<pf::AudioSource>& ref : audioSource)
    if (pf::AudioSource* s = ref.Get()) s->Pause();
}

void SteeringWheel::SoundStop() {
  for (const pf::Ref<pf::AudioSource>& ref : audioSource)
    if (pf::AudioSource* s = ref.Get()) s->Stop();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SteeringWheel) {
  using pinfall::SteeringWheel;
  return pf::Describe<SteeringWheel>("SteeringWheel")
      .Inherits<pinfall::SteeringWheelBase>()
      .Field("SteeringWheelChangedCallback", &SteeringWheel::SteeringWheelChangedCallback)
      .Field("SteeringWheelDown", &SteeringWheel::SteeringWheelDown)
      .Field("SteeringWheelUp", &SteeringWheel::SteeringWheelUp);
}
