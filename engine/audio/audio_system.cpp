/*
 * Runs a fixed pool of voices held in two parallel arrays: index i of voices_ is what the device
 * plays, and index i of owners_ says who started it. Start claims a slot, fills both halves and
 * returns the slot with a serial; calls that take a VoiceId go through Find, which turns stale ids
 * away, while calls that take a source scan the pool. Animate refreshes every active voice from
 * its source, ends those that ran out and submits the whole pool, so a start, stop or seek reaches
 * the device at the next Animate. Sounds end only through Release, which clears both halves
 * together.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/time/engine.h"

namespace pf {
namespace {

// NaN is tested first because std::clamp would hand it back unchanged; as lo it becomes silence
// for a volume.
float Clamped(float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }

// The cast is unchecked: it holds because Start stores only ids of audio sources, and callers ask
// only for active slots.
const AudioSource* SourceOf(ObjectId id) { return static_cast<const AudioSource*>(ObjectTable::Lookup(id)); }

}  // namespace

AudioSystem::AudioSystem(Engine&, std::unique_ptr<AudioDevice> device)
    : clips_(Paths::AssetsDir() / "sounds"), device_(std::move(device)) {
  // The other methods use device_ without a null test, so it must be set from here on.
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::Create(Engine& engine) {
  std::unique_ptr<AudioDevice> device;
  // A headless engine and a failed open both leave this null, and the constructor handles the two
  // alike.
  if (!engine.headless()) device = OpenSdlAudioDevice();
  return std::make_unique<AudioSystem>(engine, std::move(device));
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  AudioSystem* system = engine.GetSystem<AudioSystem>();
  PF_ASSERT(system != nullptr, "AudioSystem::Of: this engine has no audio system; add one when the engine is set up");
  return *system;
}

// Multiplies source volume, the sound's own scale and the group gain: 0.5 * 0.5 * 0.8 gives 0.2.
// The slot's owner entry must be filled in before this is called.
float AudioSystem::GainFor(int slot, const AudioSource& source) const {
  return Clamped(source.volume, 0.0f, 1.0f) * owners_[static_cast<std::size_t>(slot)].volumeScale *
         mixer_.GroupGain(source.outputGroup());
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  device_->SetOutputPaused(paused);
}

void AudioSystem::Animate(float, float unscaledDeltaTime) {
  // A pause, or a frame time that is negative or not finite, gives a step of 0 instead of an early
  // return, so gains are still refreshed and sounds of destroyed sources still end.
  const double dt = !paused_ && std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0;
  for (int i = 0; i < kMaxVoices; ++i) {
    VoiceState& v = voices_[static_cast<std::size_t>(i)];
    if (!v.active) continue;
    const AudioSource* source = SourceOf(owners_[static_cast<std::size_t>(i)].source);
    if (!source) {  // its source was destroyed: its sounds go with it
      Release(i);
      continue;
    }
    v.gain = GainFor(i, *source);
    v.pitch = Clamped(source->pitch, 0.0f, 3.0f);
    v.loop = !owners_[static_cast<std::size_t>(i)].oneShot && source->loop;
    // Tested after gain, pitch and loop are set, so a paused voice keeps following its source and
    // only its position stands still.
    if (v.paused) continue;
    const double length = v.clip->length();
    v.position += dt * v.pitch;
    if (v.position >= length) {
      // The remainder keeps the overshoot: at length 2.0, position 2.05 goes on from 0.05. An
      // empty clip is released even when looping, since fmod by 0 gives NaN.
      if (v.loop && length > 0) v.position = std::fmod(v.position, length);
      else Release(i);
    }
  }
  device_->Submit(voices_);
}

int AudioSystem::FreeSlot() {
  for (int i = 0; i < kMaxVoices; ++i)
    if (!voices_[static_cast<std::size_t>(i)].active) return i;
  // Full: give up the oldest one-shot, else the oldest sound of all.
  int oldest = -1;
  // The second pass runs only if the first found no one-shot. With a loop of order 3 and one-shots
  // of orders 5 and 7, order 5 goes although the loop is older. The pool is full here, so a slot
  // is always found.
  for (int pass = 0; pass < 2 && oldest < 0; ++pass)
    for (int i = 0; i < kMaxVoices; ++i) {
      const Owner& o = owners_[static_cast<std::size_t>(i)];
      if (pass == 0 && !o.oneShot) continue;
      if (oldest < 0 || o.order < owners_[static_cast<std::size_t>(oldest)].order) oldest = i;
    }
  // Must come before Release, which clears the clip pointer that the name is read through.
  Log::Debug("Audio", Str("all ", kMaxVoices, " voices busy; '", voices_[static_cast<std::size_t>(oldest)].clip->name(),
                          "' is cut off"));
  Release(oldest);
  return oldest;
}

// The serial stays as it is: Find refuses the old id first because the voice is inactive, and
// later because the next Start gives the slot a new serial.
void AudioSystem::Release(int slot) {
  VoiceState& v = voices_[static_cast<std::size_t>(slot)];
  v.active = false;
  v.paused = false;
  v.clip = nullptr;
  v.position = 0;
  owners_[static_cast<std::size_t>(slot)] = {};
}

// Keeps the address of the clip, not a copy, so the clip must outlive the voice; clips from the
// library do.
VoiceId AudioSystem::Start(const AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale,
                           double position) {
  const int slot = FreeSlot();
  Owner& o = owners_[static_cast<std::size_t>(slot)];
  o.source = source.id();
  o.oneShot = oneShot;
  // Has to be set before GainFor below, which reads it from the owner entry.
  o.volumeScale = Clamped(volumeScale, 0.0f, 1.0f);
  o.order = nextOrder_++;
  VoiceState& v = voices_[static_cast<std::size_t>(slot)];
  v.clip = &clip;
  // A position past the end lands on the length, and the next Animate then ends the sound or wraps
  // it if it loops.
  v.position = std::clamp(position, 0.0, std::max(0.0, clip.length()));
  v.gain = GainFor(slot, source);
  v.pitch = Clamped(source.pitch, 0.0f, 3.0f);
  v.loop = !oneShot && source.loop;
  v.paused = false;
  v.active = true;
  v.serial = nextSerial_++;
  // Serial 0 belongs to the empty VoiceId, so the counter skips it when it overflows.
  if (nextSerial_ == 0) nextSerial_ = 1;
  return {slot, v.serial};
}

const VoiceState* AudioSystem::Find(VoiceId id) const {
  if (id.slot < 0 || id.slot >= kMaxVoices) return nullptr;
  const VoiceState& v = voices_[static_cast<std::size_t>(id.slot)];
  return v.active && v.serial == id.serial ? &v : nullptr;
}

void AudioSystem::Stop(VoiceId id) {
  if (Find(id)) Release(id.slot);
}

// The new serial makes the old id stale, so the caller must keep the returned one. A paused sound
// stays paused.
VoiceId AudioSystem::Seek(VoiceId id, double position) {
  if (!Find(id)) return {};
  VoiceState& v = voices_[static_cast<std::size_t>(id.slot)];
  v.position = std::clamp(std::isfinite(position) ? position : 0.0, 0.0, std::max(0.0, v.clip->length()));
  v.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;
  return {id.slot, v.serial};
}

void AudioSystem::StopAll(ObjectId source) {
  for (int i = 0; i < kMaxVoices; ++i)
    if (voices_[static_cast<std::size_t>(i)].active && owners_[static_cast<std::size_t>(i)].source == source)
      Release(i);
}

// Marks only the voices active now; a sound the source starts afterwards begins unpaused. This
// flag is separate from the system-wide paused_.
void AudioSystem::SetPaused(ObjectId source, bool paused) {
  for (int i = 0; i < kMaxVoices; ++i)
    if (voices_[static_cast<std::size_t>(i)].active && owners_[static_cast<std::size_t>(i)].source == source)
      voices_[static_cast<std::size_t>(i)].paused = paused;
}

// Ignores the system-wide pause: a sound held in the background still counts as playing.
bool AudioSystem::IsPlaying(ObjectId source) const {
  for (int i = 0; i < kMaxVoices; ++i) {
    const VoiceState& v = voices_[static_cast<std::size_t>(i)];
    if (v.active && !v.paused && owners_[static_cast<std::size_t>(i)].source == source) return true;
  }
  return false;
}

bool AudioSystem::IsPaused(ObjectId source) const {
  for (int i = 0; i < kMaxVoices; ++i) {
    const VoiceState& v = voices_[static_cast<std::size_t>(i)];
    if (v.active && v.paused && owners_[static_cast<std::size_t>(i)].source == source) return true;
  }
  return false;
}

int AudioSystem::CountPlaying(std::string_view clipName) const {
  int n = 0;
  for (const VoiceState& v : voices_)
    if (v.active && !v.paused && v.clip->name() == clipName) ++n;
  return n;
}

// Works the gain out afresh instead of reading the stored one, so a volume changed since the last
// Animate already counts. Voices whose source is gone are skipped.
float AudioSystem::LoudestGain(std::string_view clipName) const {
  float loudest = 0;
  for (int i = 0; i < kMaxVoices; ++i) {
    const VoiceState& v = voices_[static_cast<std::size_t>(i)];
    if (!v.active || v.paused || v.clip->name() != clipName) continue;
    if (const AudioSource* source = SourceOf(owners_[static_cast<std::size_t>(i)].source))
      loudest = std::max(loudest, GainFor(i, *source));
  }
  return loudest;
}

}  // namespace pf
