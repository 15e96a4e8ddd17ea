// Poses of a claw's two jaws and the motor-sound switches the three claws share. A pose
// is the local z rotation of each jaw; the claws differ only in the angles they use.
#pragma once

#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Transform;
}  // namespace pf

namespace pinfall::claw {

/// Turns `jaw1` to `angle` and `jaw2` to the mirror angle (either may be null).
void SetJaws(const pf::Ref<pf::Transform>& jaw1, const pf::Ref<pf::Transform>& jaw2, float angle);
/// Starts the motor sound from the beginning, when there is one.
void StartMotor(const pf::Ref<pf::AudioSource>& audio);
/// Stops the motor sound, when there is one.
void StopMotor(const pf::Ref<pf::AudioSource>& audio);

}  // namespace pinfall::claw
