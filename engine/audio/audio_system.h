// AudioSystem: the sound of one engine. It owns the clip library, the mixer, a fixed pool
// of voices and the output device. Audio sources start, pause and stop voices here;
// every frame (step 4, on real time, so sound goes on at time scale 0) the system takes
// each voice's volume, pitch and loop flag from its source and its group gain from the
// mixer, advances its position, ends the non-looping ones that ran out, and hands the
// pool to the device. Headless runs use the null device, which keeps the very same
// state, so tests ask here what is playing and how loud.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_library.h"
#include "engine/scene/object.h"
#include "engine/time/engine_system.h"

namespace pf {

class Engine;
class AudioSource;

/// Identifies one sound started on the pool; stale once that sound has ended.
struct VoiceId {
  /// Index in the pool; -1 for no sound.
  int slot = -1;
  /// The serial the sound had when started or last moved.
  std::uint32_t serial = 0;
  /// True when the id names a sound (which may have ended since).
  explicit operator bool() const { return slot >= 0; }
};

/// The engine system behind AudioSource.
class AudioSystem final : public EngineSystem {
 public:
  /// Clips are read from Paths::AssetsDir() / "sounds". A null device means silence
  /// (NullAudioDevice).
  AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
  /// Closes the device before the clips go.
  ~AudioSystem() override;

  /// An audio system for `engine`: with the SDL2_mixer device when the engine has a
  /// window (not headless) and that device opens, with the null device otherwise.
  static std::unique_ptr<AudioSystem> Create(Engine& engine);
  /// The engine's audio system. Asserts when the engine has none (the game's runtime
  /// set-up adds one; a test adds its own with AddSystem).
  static AudioSystem& Of(Engine& engine);

  /// The clips of this engine, by name.
  ClipLibrary& clips() { return clips_; }
  /// The mixer every source plays through.
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  /// The output (null device headless).
  AudioDevice& device() { return *device_; }

  /// Advances every voice by the real frame time and submits the pool to the device.
  void Animate(float deltaTime, float unscaledDeltaTime) override;
  /// Holds all sound while the application is in the background: voices keep their
  /// positions (frames that still run do not advance them) and the device goes quiet.
  /// Going into the background silences the device; coming back resumes it.
  void ApplicationPaused(bool paused) override { SetPaused(paused); }
  void SetPaused(bool paused);
  /// True between SetPaused(true) and SetPaused(false).
  bool paused() const { return paused_; }

  // --- Voices (AudioSource's interface to the pool) ---
  /// Starts `clip` for `source` at `position` seconds. A full pool gives up its oldest
  /// one-shot (or, failing that, its oldest sound) for the new one.
  VoiceId Start(const AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale, double position);
  /// The voice's state while it still plays that sound, else null.
  const VoiceState* Find(VoiceId id) const;
  /// Stops one sound; a stale id is ignored.
  void Stop(VoiceId id);
  /// Moves a playing sound to `position` seconds. The sound's serial changes (so the
  /// device jumps too); returns its new id, or a null id when `id` was stale.
  VoiceId Seek(VoiceId id, double position);
  /// Stops every sound of `source`.
  void StopAll(ObjectId source);
  /// Pauses (true) or resumes (false) every sound of `source`.
  void SetPaused(ObjectId source, bool paused);
  /// True while some sound of `source` plays (active and not paused).
  bool IsPlaying(ObjectId source) const;
  /// True while some sound of `source` is paused.
  bool IsPaused(ObjectId source) const;

  // --- Looking at what plays ---
  /// The pool (kMaxVoices slots; inactive ones have `active` false).
  std::span<const VoiceState> voices() const { return voices_; }
  /// Number of unpaused sounds of the clip of this name.
  int CountPlaying(std::string_view clipName) const;
  /// The largest gain any unpaused sound of this clip is heard at now (0 when none).
  float LoudestGain(std::string_view clipName) const;

 private:
  struct Owner {
    ObjectId source;
    bool oneShot = false;
    float volumeScale = 1.0f;
    std::uint64_t order = 0;  // start order, for giving up the oldest
  };
  int FreeSlot();
  void Release(int slot);
  float GainFor(int slot, const AudioSource& source) const;

  ClipLibrary clips_;
  AudioMixer mixer_;
  std::array<VoiceState, kMaxVoices> voices_{};
  std::array<Owner, kMaxVoices> owners_{};
  std::uint32_t nextSerial_ = 1;
  std::uint64_t nextOrder_ = 1;
  bool paused_ = false;
  // Last member: the device goes first, while the clips it may be playing still exist.
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace pf
