/*
 * Translates a component's settings and calls into voices of the shared AudioSystem. The main clip
 * is tracked by a VoiceId, while one-shots are reached only through this object's id, which is why
 * stop and pause work on the whole source. Volume, pitch and loop are not pushed anywhere: the
 * system reads them back from the component each frame. The output name is different, as it must
 * be resolved to a group index first.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pf {

// Looked up at first use and then kept; AudioSystem::Of creates the system if the engine has none
// yet.
AudioSystem& AudioSource::System() const {
  if (!system_) system_ = &AudioSystem::Of(engine());
  return *system_;
}

void AudioSource::OnCreate() { ResolveOutput(); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::ResolveOutput() {
  // Skipping an unchanged name means that a bad one is logged once, not at each play. A direct
  // write to `output` is noticed at the next Play or PlayOneShot, and then also moves sounds
  // already playing, since their gain uses the current group.
  if (outputResolved_ && resolvedOutput_ == output) return;
  outputResolved_ = true;
  resolvedOutput_ = output;
  const int group = System().mixer().FindGroup(output);
  if (group < 0) {
    Log::Error("Audio", Str("audio source on '", gameObject().name(), "': the mixer has no group '", output,
                            "'; it plays through Master"));
    group_ = 0;
    return;
  }
  group_ = group;
}

void AudioSource::SetOutput(std::string_view groupName) {
  output = std::string(groupName);
  ResolveOutput();
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  ResolveOutput();
  // Replaces only the main voice; one-shots go on. If that voice has already ended, its id is
  // stale and the call does nothing.
  System().Stop(main_);
  main_ = System().Start(*this, *clip, /*oneShot=*/false, 1.0f, 0.0);
}

void AudioSource::PlayOneShot(const AudioClip* oneShotClip, float volumeScale) {
  if (!oneShotClip || !isActiveAndEnabled()) return;
  ResolveOutput();
  // The returned id is dropped, so a one-shot cannot be sought or stopped alone.
  System().Start(*this, *oneShotClip, /*oneShot=*/true, volumeScale, 0.0);
}

void AudioSource::Stop() {
  System().StopAll(id());
  main_ = {};
}

// Marks only the voices that exist now; a sound started afterwards is heard even while the others
// are held.
void AudioSource::Pause() { System().SetPaused(id(), true); }

void AudioSource::Resume() { System().SetPaused(id(), false); }

bool AudioSource::isPlaying() const { return System().IsPlaying(id()); }

bool AudioSource::isPaused() const { return System().IsPaused(id()); }

float AudioSource::time() const {
  const VoiceState* v = System().Find(main_);
  return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  // Seek gives the voice a new serial, so the returned id must replace the old one; otherwise
  // time() would read 0 and the next Play could not stop this voice.
  if (System().Find(main_)) main_ = System().Seek(main_, std::isfinite(seconds) ? seconds : 0.0f);
}

float AudioSource::EffectiveGain() const {
  const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  return v * System().mixer().GroupGain(group_);
}

// These strings are the names scene data uses. The `clip` field is read through the FieldCodec in
// audio_clip_field.h, so that include must stay.
PF_REGISTER_COMPONENT(AudioSource) {
  return Describe<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("output", &AudioSource::output)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("Resume", &AudioSource::Resume);
}

}  // namespace pf
