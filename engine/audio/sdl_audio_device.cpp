/*
 * Opens an SDL2_mixer output and fills it from a VoiceMixer. The main thread passes in voice state
 * and pauses while the audio thread pulls samples through Hook, and one mutex guards the mixer
 * between them. Opening goes in steps, and each failure undoes the steps before it and returns
 * null.
 */
#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>

#include "engine/audio/voice_mixer.h"
#include "engine/core/log.h"

namespace pf {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kChunkFrames = 1024;

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(int rate, int channels) : mixer_(rate, channels) {}
  ~SdlAudioDevice() override {
    // Unhooked first, so the audio thread can no longer call into this object while the output
    // closes and the members are destroyed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view name() const override { return "SDL2_mixer"; }

  void Submit(std::span<const VoiceState> voices) override {
    std::lock_guard lock(mutex_);
    mixer_.Submit(voices);
  }

  void SetOutputPaused(bool paused) override {
    std::lock_guard lock(mutex_);
    mixer_.SetPaused(paused);
  }

  // Runs on the audio thread.
  static void Hook(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Bytes to frames: 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->mixer_.channels();
    std::lock_guard lock(device->mutex_);
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
  }

 private:
  std::mutex mutex_;
  VoiceMixer mixer_;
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
  // Rate and channel count may differ from the request, so the mixer is built from the values read
  // here. The format must match, because Hook writes the stream as floats.
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_F32SYS || channels < 1 || rate <= 0) {
    Log::Error("Audio", "no sound: SDL2_mixer opened an output in a format the mixer cannot write");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto device = std::make_unique<SdlAudioDevice>(rate, channels);
  // Hooked last, once the device is complete. The raw pointer stays good after the return, since
  // moving the unique_ptr does not move the object.
  Mix_HookMusic(&SdlAudioDevice::Hook, device.get());
  Log::Info("Audio", Str("sound output open: ", rate, " Hz, ", channels, " channels"));
  return device;
}

}  // namespace pf
