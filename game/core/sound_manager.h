// SoundManager: the one persistent player of music and shared sound effects. It owns
// three audio sources (effects, music, interface) on child objects, routed to the mixer's
// effects, music and interface groups, holds the game's shared clips, and applies the
// player's single sound switch (SaveLoadData::Data.IsSoundOn) to all three groups.
// Everything else plays its shared clips through PlaySound.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioClip;
class AudioSource;
class AudioMixer;
}  // namespace pf

namespace pinfall {

/// Persistent singleton; made from the template "SoundManager" when first asked for.
class SoundManager final : public pf::Behaviour {
 public:
  /// The live manager; null when there is none.
  static pf::Ref<SoundManager> instance;
  /// The live manager, created from the template "SoundManager" when there is none.
  static SoundManager& Instance();

  // Shared clips (clip names in a scene file; any left unset get the game's synthesised
  // clip of that role when the manager is created).
  const pf::AudioClip* Button_red_on_Off = nullptr;
  const pf::AudioClip* ButtonroundOnoff = nullptr;
  const pf::AudioClip* ButtonUI = nullptr;
  const pf::AudioClip* HomeMusic = nullptr;
  const pf::AudioClip* GameMusic1 = nullptr;
  const pf::AudioClip* GameMusic2 = nullptr;
  const pf::AudioClip* GameMusic3 = nullptr;
  const pf::AudioClip* EatCoin = nullptr;
  const pf::AudioClip* EnemyDie = nullptr;
  const pf::AudioClip* PopupWin = nullptr;
  const pf::AudioClip* PopupLose = nullptr;
  const pf::AudioClip* BoxEmty = nullptr;
  const pf::AudioClip* PlayerDie = nullptr;
  const pf::AudioClip* PlayerWin = nullptr;
  const pf::AudioClip* PlayerJump = nullptr;
  const pf::AudioClip* InOutPipe = nullptr;
  const pf::AudioClip* ScoreWin = nullptr;
  const pf::AudioClip* ActiveSkin = nullptr;

  /// Child objects carrying the effects, music and interface sources.
  pf::Ref<pf::GameObject> sound;
  pf::Ref<pf::GameObject> music;
  pf::Ref<pf::GameObject> ui;
  /// Taken from the children when the manager is created.
  pf::Ref<pf::AudioSource> soundAudioSource;
  pf::Ref<pf::AudioSource> musicAudioSource;
  pf::Ref<pf::AudioSource> uiAudioSource;

  /// Plays `clip` once (overlapping) at `volume` on the interface source (`uiSource`) or
  /// the effects source, when sound is on. A null clip is logged and plays nothing.
  void PlaySound(const pf::AudioClip* clip, float volume = 1.0f, bool uiSource = false);
  /// Restarts the music source on `clip`; a null clip is logged and the music left alone.
  void PlayMusic(const pf::AudioClip* clip);
  void StopMusic();
  void PitchMusic(float pitch);
  /// Starts the music source and sets all three groups to 0 dB (sound on) or -80 dB.
  void SettingSoundChanged();
  /// Effects group to -80 dB.
  void MuteSound();
  /// Effects group to 0 dB when sound is on, else -80 dB.
  void UnmuteSound();
  /// Stops the effects and interface sources and mutes the effects group.
  void StopSound();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  pf::AudioMixer& Mixer();
};

}  // namespace pinfall
