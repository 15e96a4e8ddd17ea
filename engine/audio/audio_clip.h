// AudioClip: one sound as mono PCM samples in -1..1 at its own sample rate: a click, a
// jingle, a music loop. Clips are owned by the ClipLibrary and shared by every source
// that plays them; sources and game fields hold plain pointers, valid while the library
// lives (the engine's whole life).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pf {

/// An immutable buffer of mono samples.
class AudioClip {
 public:
  /// `samples` are mono, -1..1; `sampleRate` in Hz (> 0).
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  /// A clip sharing the samples of another (they never change), under its own name.
  AudioClip(std::string name, int sampleRate, std::shared_ptr<const std::vector<float>> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return *samples_; }
  /// The samples as a shared buffer, for another clip of the same sound.
  const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }
  int sampleCount() const { return static_cast<int>(samples_->size()); }
  /// Length in seconds.
  double length() const { return static_cast<double>(samples_->size()) / sampleRate_; }

  /// Reads a WAV file (any format SDL reads: 8/16/32-bit, mono or stereo, any rate) and
  /// mixes it down to mono. On failure logs the path and the reason (tag "Audio") and
  /// returns null.
  static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& path, std::string name);

 private:
  std::string name_;
  int sampleRate_;
  std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace pf
