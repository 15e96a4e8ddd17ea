/*
 * Builds clips around a shared, read-only sample buffer and decodes WAV files into that form.
 * Loading runs in stages through SDL: read the file, convert its samples to float in place, then
 * average the channels of each frame into one. The finished vector moves into the clip without a
 * copy. A failure in any SDL stage is logged and gives null.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace pf {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate, std::make_shared<const std::vector<float>>(std::move(samples))) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::shared_ptr<const std::vector<float>> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  PF_ASSERT(sampleRate_ > 0, "an AudioClip needs a sample rate above 0 Hz");
  PF_ASSERT(samples_ != nullptr, "an AudioClip needs a sample buffer (an empty one will do)");
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string name) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &wav, &data, &length)) {
    Log::Error("Audio", Str("cannot read the sound ", path.string(), ": ", SDL_GetError()));
    return nullptr;
  }
  // Let SDL convert whatever the file holds to 32-bit float at the file's own rate.
  SDL_AudioCVT cvt;
  const int channels = std::max<int>(1, wav.channels);
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) < 0 ||
      wav.freq <= 0) {
    Log::Error("Audio", Str("cannot convert the sound ", path.string(), ": ", SDL_GetError()));
    SDL_FreeWAV(data);
    return nullptr;
  }
  // The conversion works in place and can grow the data, so the buffer is sized for its largest
  // stage: 1000 bytes of 16-bit samples need at least 2000 as floats.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Error("Audio", Str("cannot convert the sound ", path.string(), ": ", SDL_GetError()));
    return nullptr;
  }
  // SDL_ConvertAudio is what fills in len_cvt; without a conversion the input length still holds.
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  // For 16-bit stereo, 4000 bytes become 8000, and 8000 / 4 / 2 gives 1000 frames; an incomplete
  // last frame is dropped.
  const std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(float) / static_cast<std::size_t>(channels);
  std::vector<float> mono(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      float sample;
      // Copying the bytes avoids reading a byte buffer through a float pointer.
      std::memcpy(
          &sample,
          buffer.data() + (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * sizeof(float),
          sizeof(float));
      sum += sample;
    }
    mono[i] = std::clamp(sum / static_cast<float>(channels), -1.0f, 1.0f);
  }
  return std::make_unique<AudioClip>(std::move(name), wav.freq, std::move(mono));
}

}  // namespace pf
