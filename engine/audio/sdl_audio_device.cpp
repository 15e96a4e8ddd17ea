/*
 * Opens the sound output and turns a list of voice states into one float stream. Submit copies
 * each voice into the slot of the same index in playing_, and SDL's callback reaches Mix through
 * Hook, which resamples the active slots, sums them and clamps the result. Both sides touch the
 * slots only under mutex_. Opening goes from subsystem to device, format query and hook; the
 * destructor starts by removing the hook.
 */
#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace pf {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kChunkFrames = 1024;

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(int rate, int channels) : rate_(rate), channels_(channels) {}
  // The hook goes first because it holds a raw pointer to this object, which the callback must not
  // use during destruction.
  ~SdlAudioDevice() override {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view name() const override { return "SDL2_mixer"; }

  void Submit(std::span<const VoiceState> voices) override {
    std::lock_guard lock(mutex_);
    const std::size_t n = std::min(voices.size(), playing_.size());
    for (std::size_t i = 0; i < n; ++i) {
      const VoiceState& v = voices[i];
      Playing& p = playing_[i];
      if (!v.active || !v.clip) {
        p.active = false;
        continue;
      }
      // A changed serial marks a new sound, so position and gain restart without a glide; 0.5 s
      // into a 22050 Hz clip is sample 11025. The clip is only borrowed and must stay alive while
      // the slot plays it.
      if (v.serial != p.serial) {
        p.clip = v.clip;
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

  void SetOutputPaused(bool paused) override {
    std::lock_guard lock(mutex_);
    outputPaused_ = paused;
  }

  static void Hook(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->Mix(reinterpret_cast<float*>(stream), frames);
  }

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

  // Runs on the audio thread.
  void Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels_, 0.0f);
    std::lock_guard lock(mutex_);
    if (outputPaused_) return;
    for (Playing& p : playing_) {
      if (!p.active || p.paused || !p.clip || p.clip->sampleCount() == 0) continue;
      const std::vector<float>& s = p.clip->samples();
      const double n = static_cast<double>(s.size());
      // Clip samples to advance per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output
      // moves 0.5 each time. A negative pitch counts as 0 and holds the position.
      const double step = std::max(0.0f, p.pitch) * p.clip->sampleRate() / static_cast<double>(rate_);
      // Gain glides to its new value over one buffer, so volume changes do not click.
      const float g0 = p.gain;
      const float dg = (p.targetGain - g0) / static_cast<float>(std::max(1, frames));
      for (int f = 0; f < frames; ++f) {
        const std::size_t i = static_cast<std::size_t>(p.position);
        const float frac = static_cast<float>(p.position - static_cast<double>(i));
        // The neighbour to interpolate towards: at the last sample a loop blends into sample 0,
        // while a one-shot repeats that sample, so the index stays inside the clip.
        const std::size_t j = i + 1 < s.size() ? i + 1 : (p.loop ? 0 : i);
        const float v = (s[i] + (s[j] - s[i]) * frac) * (g0 + dg * static_cast<float>(f));
        for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += v;
        p.position += step;
        if (p.position >= n) {
          if (p.loop) {
            // Keeping the overshoot holds the loop in time: position 100.5 in a 100-sample clip
            // becomes 0.5.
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

  int rate_;
  int channels_;
  std::mutex mutex_;
  std::array<Playing, kMaxVoices> playing_{};
  bool outputPaused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error("Audio", Str("no sound: SDL could not start its audio: ", SDL_GetError()));
    return nullptr;
  }
  // The format is fixed (SDL converts for the card), so the hook always mixes floats.
  if (Mix_OpenAudioDevice(kOutputRate, AUDIO_F32SYS, 2, kChunkFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    Log::Error("Audio", Str("no sound: SDL2_mixer could not open the output: ", Mix_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The open call may settle on another rate or channel count, so the real values are read back.
  // Both must be positive because the mixing code divides by them.
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_F32SYS || channels < 1 || rate <= 0) {
    Log::Error("Audio", "no sound: SDL2_mixer opened an output in a format the mixer cannot write");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>(rate, channels);
  // Installed last because the callback may run at once. Returning the unique_ptr does not move
  // the object, so the raw pointer stays valid.
  Mix_HookMusic(&SdlAudioDevice::Hook, device.get());
  Log::Info("Audio", Str("sound output open: ", rate, " Hz, ", channels, " channels"));
  return device;
}

}  // namespace pf
