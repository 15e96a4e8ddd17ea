// AudioDevice: where the audio system's voices become sound. The system owns the truth
// (which clip each voice plays, where it stands, how loud) and advances it every frame;
// once a frame it hands the whole voice pool to its device. The SDL2_mixer device plays
// it; the null device, used headless and in tests, ignores it, so the same state can be
// inspected without any sound hardware.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pf {

class AudioClip;

/// Size of the voice pool: the most clips that sound at once.
inline constexpr int kMaxVoices = 64;

/// One slot of the voice pool as a device sees it.
struct VoiceState {
  /// The clip; valid while the clip library lives. Null for an unused slot.
  const AudioClip* clip = nullptr;
  /// Seconds into the clip.
  double position = 0;
  /// Final linear gain: source volume × one-shot scale × mixer groups.
  float gain = 0;
  /// Playback rate (1 = as recorded).
  float pitch = 1;
  /// Changes every time the slot starts a new sound or jumps to another position, so a
  /// device knows when to take `position` instead of following its own clock.
  std::uint32_t serial = 0;
  /// The slot holds a sound.
  bool active = false;
  /// The sound holds its position and is not heard.
  bool paused = false;
  /// The sound starts over at its end.
  bool loop = false;
};

/// Receives the voice pool. Called on the main thread only.
class AudioDevice {
 public:
  /// Closes the output; the clips it played must still exist until it returns.
  virtual ~AudioDevice() = default;
  /// A short name for logs ("null", "SDL2_mixer").
  virtual std::string_view name() const = 0;
  /// The pool after this frame's advance (kMaxVoices entries).
  virtual void Submit(std::span<const VoiceState> voices) = 0;
  /// Silences the output and holds every sound where it stands (the application went
  /// into the background), or lets it go on.
  virtual void SetOutputPaused(bool paused) {}
};

/// The device of headless runs: keeps nothing and plays nothing.
class NullAudioDevice final : public AudioDevice {
 public:
  /// "null".
  std::string_view name() const override { return "null"; }
  /// Ignores the pool.
  void Submit(std::span<const VoiceState>) override {}
};

}  // namespace pf
