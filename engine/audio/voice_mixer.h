// VoiceMixer: turns the voice pool into samples for a sound output. The main thread hands
// it the pool once a frame (Submit); the output asks for samples as it needs them (Mix),
// and the mixer keeps its own play positions between hand-overs so sound stays smooth
// whatever the frame rate. The desktop and browser outputs share it; each guards it with
// its own lock where the output runs on another thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/audio_device.h"

namespace pf {

/// Mixes the voice pool into interleaved float samples.
class VoiceMixer {
 public:
  /// `rate` is the output's sample rate in Hz, `channels` its interleaved channels.
  VoiceMixer(int rate, int channels) : rate_(rate), channels_(channels) {}

  /// Takes this frame's pool: new sounds start where the pool says, running ones follow
  /// their own position and take the new gain, pitch, loop and pause.
  void Submit(std::span<const VoiceState> voices);
  /// Silences the output and holds every sound where it stands, or lets it go on.
  void SetPaused(bool paused) { paused_ = paused; }
  /// Writes `frames` frames (frames × channels samples, clamped to [-1, 1]) to `out`.
  void Mix(float* out, int frames);

  int rate() const { return rate_; }          ///< output sample rate in Hz
  int channels() const { return channels_; }  ///< interleaved channels

 private:
  struct Playing {
    const AudioClip* clip = nullptr;
    double position = 0;  // in the clip's samples
    float gain = 0;
    float targetGain = 0;
    float pitch = 1;
    std::uint32_t serial = 0;
    bool active = false;
    bool paused = false;
    bool loop = false;
  };

  int rate_;
  int channels_;
  std::array<Playing, kMaxVoices> playing_{};
  bool paused_ = false;
};

}  // namespace pf
