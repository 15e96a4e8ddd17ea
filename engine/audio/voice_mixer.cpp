/*
 * Resamples the playing clips by linear interpolation and sums them into one interleaved buffer.
 * Submit copies the pool into playing_ slot by slot, and Mix reads that copy and advances each
 * position itself. Both touch playing_ without a lock here, so the caller must keep them from
 * overlapping.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace pf {

void VoiceMixer::Submit(std::span<const VoiceState> voices) {
  const std::size_t n = std::min(voices.size(), playing_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const VoiceState& v = voices[i];
    Playing& p = playing_[i];
    if (!v.active || !v.clip) {
      p.active = false;
      continue;
    }
    if (v.serial != p.serial) {
      p.clip = v.clip;
      // The pool counts seconds, we count clip samples: 0.5 s at 44100 Hz starts at sample 22050.
      p.position = v.position * v.clip->sampleRate();
      p.gain = v.gain;
      p.serial = v.serial;
      p.active = true;
    }
    // Same serial: follow our own position (a voice that ran out here stays ended).
    p.targetGain = v.gain;
    p.pitch = v.pitch;
    p.loop = v.loop;
    p.paused = v.paused;
  }
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels_, 0.0f);
  if (paused_) return;
  for (Playing& p : playing_) {
    if (!p.active || p.paused || !p.clip || p.clip->sampleCount() == 0) continue;
    const std::vector<float>& s = p.clip->samples();
    const double n = static_cast<double>(s.size());
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 steps 0.5 into a 44100 Hz output.
    const double step = std::max(0.0f, p.pitch) * p.clip->sampleRate() / static_cast<double>(rate_);
    // Gain glides to its new value over one buffer, so volume changes do not click.
    const float g0 = p.gain;
    const float dg = (p.targetGain - g0) / static_cast<float>(std::max(1, frames));
    for (int f = 0; f < frames; ++f) {
      const std::size_t i = static_cast<std::size_t>(p.position);
      const float frac = static_cast<float>(p.position - static_cast<double>(i));
      // The last sample blends into the first when looping, otherwise into itself.
      const std::size_t j = i + 1 < s.size() ? i + 1 : (p.loop ? 0 : i);
      const float v = (s[i] + (s[j] - s[i]) * frac) * (g0 + dg * static_cast<float>(f));
      for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += v;
      p.position += step;
      if (p.position >= n) {
        if (p.loop) {
          // Keeps the overshoot: 10.5 in a 10-sample loop goes on at 0.5.
          p.position = std::fmod(p.position, n);
        } else {
          p.active = false;
          break;
        }
      }
    }
    p.gain = p.targetGain;
  }
  for (int k = 0; k < frames * channels_; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

}  // namespace pf
