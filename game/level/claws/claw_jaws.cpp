/*
 * Sets a claw's jaws to mirrored local rotations, so 15 puts them at 15 and -15, and switches its
 * motor sound; each reference is checked separately, so a missing jaw doesn't stop the other.
 */
#include "game/level/claws/claw_jaws.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/transform.h"

namespace pinfall::claw {

void SetJaws(const pf::Ref<pf::Transform>& jaw1, const pf::Ref<pf::Transform>& jaw2, float angle) {
  if (pf::Transform* jaw = jaw1.Get()) jaw->SetLocalRotation(angle);
  if (pf::Transform* jaw = jaw2.Get()) jaw->SetLocalRotation(-angle);
}

void StartMotor(const pf::Ref<pf::AudioSource>& audio) {
  if (pf::AudioSource* source = audio.Get()) source->Play();
}

void StopMotor(const pf::Ref<pf::AudioSource>& audio) {
  if (pf::AudioSource* source = audio.Get()) source->Stop();
}

}  // namespace pinfall::claw
