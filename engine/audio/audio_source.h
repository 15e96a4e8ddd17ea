// AudioSource: a component that plays clips through a group of the mixer: one main clip
// (play, pause, resume, stop, loop, seek) and any number of overlapping one-shots. The
// sound manager's three sources play the game's music, effects and interface sounds; a
// level object's own source plays its motor, fire or slide noise. Volume and pitch apply
// at once to everything the source is playing. Disabling the source (or its object)
// stops it; enabling it plays the clip when `playOnAwake` is set.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

class AudioClip;

/// Plays clips on its object.
class AudioSource final : public Behaviour, public PointerTransparent {
 public:
  /// Settings are filled in before it wakes up (by a scene file or by code).
  AudioSource() = default;

  // --- Settings a scene file may set ---
  /// The main clip (a clip library name in files); not owned. May be null.
  const AudioClip* clip = nullptr;
  /// The main clip starts over when it ends.
  bool loop = false;
  /// 0..1 (values outside are clamped when heard).
  float volume = 1.0f;
  /// Playback rate, 1 = as recorded; 0..3 (clamped when heard).
  float pitch = 1.0f;
  /// Play the main clip whenever the source becomes enabled.
  bool playOnAwake = false;
  /// Name of the mixer group to play through ("Effects", "Music", "Ui"; "" = Master).
  std::string output;

  /// Starts the main clip from its start (stopping the main clip if it played). Nothing
  /// happens without a clip or while the source is disabled.
  void Play();
  /// Plays `oneShotClip` once, overlapping whatever plays, at `volumeScale` × volume.
  /// A null clip is ignored.
  void PlayOneShot(const AudioClip* oneShotClip, float volumeScale = 1.0f);
  /// Stops the main clip and every one-shot; the time goes back to 0.
  void Stop();
  /// Holds everything the source plays where it stands.
  void Pause();
  /// Continues what Pause held; does nothing when nothing is paused.
  void Resume();
  /// True while the main clip or a one-shot plays (paused sounds do not count).
  bool isPlaying() const;
  /// True while something the source plays is paused.
  bool isPaused() const;
  /// Seconds into the main clip (0 when it does not play).
  float time() const;
  /// Jumps the playing main clip to `seconds` (clamped into the clip).
  void SetTime(float seconds);

  /// Chooses the mixer group by name; an unknown name is logged and Master used.
  void SetOutput(std::string_view groupName);
  /// Index of the mixer group it plays through.
  int outputGroup() const { return group_; }
  /// The gain the main clip is heard at: clamped volume × the group's gain (whether or
  /// not it plays). 0 means silent.
  float EffectiveGain() const;

  // --- Runtime moments ---
  /// Finds its mixer group.
  void OnCreate() override;
  /// Plays the main clip when `playOnAwake` is set.
  void OnEnable() override;
  /// Stops everything it plays.
  void OnDisable() override;

 private:
  AudioSystem& System() const;
  void ResolveOutput();

  mutable AudioSystem* system_ = nullptr;
  VoiceId main_;
  int group_ = 0;
  std::string resolvedOutput_;  // `output` as last resolved, to notice a change
  bool outputResolved_ = false;
};

}  // namespace pf
