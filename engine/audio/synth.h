// Synth: the building blocks of synthesised sounds, for the recipes a game registers
// with RegisterSound (clip_synth.h): a sample buffer, seeded noise, tones with envelopes
// and sweeps, short tunes, and a sequencer that renders a looping song from a compact
// text form. Everything is deterministic (fixed noise seeds), so every run and every
// platform gets the same samples. Samples are at kSynthSampleRate.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/clip_synth.h"

namespace pf::synth {

/// Samples per second.
inline constexpr double kRate = kSynthSampleRate;
inline constexpr double kPi = 3.14159265358979323846;

struct Buffer {
  std::vector<float> s;
  bool wrap = false;  // loops: whatever runs past the end continues at the start
  explicit Buffer(double seconds, bool wraps = false)
      : s(static_cast<std::size_t>(std::max(1.0, std::round(seconds * kRate)))), wrap(wraps) {}
  void Add(long i, float v) {
    const long n = static_cast<long>(s.size());
    if (wrap) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) s[static_cast<std::size_t>(i)] += v;
  }
};

// xorshift32: the same noise everywhere, seeded per sound.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483647.5 - 1.0);
  }

 private:
  std::uint32_t state_;
};

enum class Wave { Square, Triangle, Sine, Saw, Noise };

struct Tone {
  Wave wave = Wave::Square;
  double start = 0;         // seconds
  double duration = 0.1;    // seconds
  double f0 = 440, f1 = 0;  // Hz; f1 > 0 sweeps exponentially to it
  float volume = 0.5f;
  double duty = 0.5;      // square waves
  double attack = 0.004;  // seconds
  double release = 0.02;  // seconds, at the end
  double decay = 0;       // > 0: exponential fall with this time constant
  double vibratoHz = 0, vibratoSemitones = 0;
  double cutoff0 = 0, cutoff1 = 0;  // noise: one-pole low-pass from cutoff0 to cutoff1 Hz
};

/// Adds one tone into the buffer.
void Render(Buffer& b, const Tone& t, Noise& noise);
/// A tone of `w` from `start` for `dur` seconds, from f0 Hz (sweeping to f1 when > 0).
Tone Make(Wave w, double start, double dur, double f0, double f1, float vol);
/// The frequency of a MIDI note number.
double NoteHz(int midi);
/// "C5", "F#3", "A#4" -> MIDI note number, or -1.
int ParseNote(std::string_view token);
/// Scales a finished sound to a peak of `peak`, so every effect sits at a similar level.
std::vector<float> Normalised(Buffer&& b, float peak);
/// Blends the tail past `loopSeconds` over the head, so a noise loop has no seam.
std::vector<float> Seamless(Buffer&& b, double loopSeconds, double fadeSeconds, float peak);

// Notes of a short tune: (MIDI note, start in beats, length in beats).
struct TuneNote {
  int note;
  double start, length;
};

/// Renders the notes of a short tune, `beat` seconds to a beat.
void RenderTune(Buffer& b, Noise& n, const std::vector<TuneNote>& notes, double beat, Wave wave, float vol,
                double duty = 0.5);

// A song in a compact text form: one token per eighth note; a note name starts a note,
// "-" holds the previous one, "." is silence; "|" marks bars and is skipped. Drums use
// "k" (kick), "s" (snare), "h" (hi-hat).
struct Song {
  double bpm;
  const char* lead;
  const char* bass;
  const char* drums;
  Wave leadWave;
  double leadDuty;
};

/// Renders a song as a seamless loop, quieter than effects (which play over it).
std::vector<float> RenderSong(const Song& song, std::uint32_t seed);

}  // namespace pf::synth
