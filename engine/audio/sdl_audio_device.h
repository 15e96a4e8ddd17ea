// The window build's audio device: SDL2_mixer opens the sound card, and the voice pool is
// mixed into its output as the mixer's music hook (chunk channels could not follow the
// pool's pitch and positions). The main thread hands over voice state once a frame under
// a mutex; the audio thread keeps its own play positions between hand-overs so sound
// stays smooth whatever the frame rate.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

namespace pf {

/// Opens the default sound output through SDL2_mixer. When there is no usable device the
/// reason is logged (tag "Audio") and null is returned; the caller then uses a
/// NullAudioDevice and the game runs silent.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice();

}  // namespace pf
