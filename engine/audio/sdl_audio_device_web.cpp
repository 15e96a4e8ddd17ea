// The browser's audio device: SDL's own audio output (Web Audio underneath), with the
// voice pool mixed in its callback; SDL2_mixer would add nothing here, since the game's
// clips are synthesised samples already. The page runs on one thread, and the callback is
// called between frames on that thread, so no lock is needed.
//
// Browsers keep a page's audio suspended until the player first touches it; the page
// resumes it then (web/index.html), and until that moment the mixer simply is not asked
// for samples.
#include <SDL.h>

#include "engine/audio/sdl_audio_device.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/log.h"

namespace pf {
namespace {

constexpr int kOutputRate = 44100;
constexpr int kChunkFrames = 1024;

class BrowserAudioDevice final : public AudioDevice {
 public:
  BrowserAudioDevice(SDL_AudioDeviceID id, int rate, int channels) : id_(id), mixer_(rate, channels) {}
  ~BrowserAudioDevice() override {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view name() const override { return "SDL2 (Web Audio)"; }
  void Submit(std::span<const VoiceState> voices) override { mixer_.Submit(voices); }
  void SetOutputPaused(bool paused) override { mixer_.SetPaused(paused); }

  /// The output's callback. SDL fixes its user data when the output opens, before the
  /// device that mixes exists, so it is handed the device's address through a slot of
  /// the caller's, set once the device is made; the device outlives every callback,
  /// since closing the output in the destructor ends them.
  static void Callback(void* slot, Uint8* stream, int bytes) {
    auto* device = *static_cast<BrowserAudioDevice**>(slot);
    if (!device) {
      SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
      return;
    }
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->mixer_.channels();
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
  }

 private:
  SDL_AudioDeviceID id_;
  VoiceMixer mixer_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error("Audio", Str("no sound: SDL could not start its audio: ", SDL_GetError()));
    return nullptr;
  }
  // The callback's slot: one output per process, so a static one serves.
  static BrowserAudioDevice* device = nullptr;
  device = nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kChunkFrames;
  wanted.callback = &BrowserAudioDevice::Callback;
  wanted.userdata = &device;
  SDL_AudioSpec got{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    Log::Error("Audio", Str("no sound: the browser's audio output could not open: ", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto made = std::make_unique<BrowserAudioDevice>(id, got.freq, got.channels);
  device = made.get();
  SDL_PauseAudioDevice(id, 0);
  Log::Info("Audio", Str("sound output open: ", got.freq, " Hz, ", static_cast<int>(got.channels), " channels"));
  return made;
}

}  // namespace pf
