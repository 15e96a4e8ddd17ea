/*
 * Turns tone descriptions and note text into float samples. Render adds one tone to a buffer; the
 * tune, voice and drum functions work out when each tone starts and how long it lasts, then call
 * it. Normalised or Seamless finally takes the samples out of the buffer at a chosen peak. One
 * Noise generator is passed through a whole piece, so the order of the Render calls affects the
 * result.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>

namespace pf::synth {

void Render(Buffer& b, const Tone& t, Noise& noise) {
  const long first = static_cast<long>(std::round(t.start * kRate));
  const long count = static_cast<long>(std::round(t.duration * kRate));
  double phase = 0;
  float held = 0;
  double lp = 0;
  for (long i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kRate;
    // Runs from 0 at the first sample to 1 at the last; a single-sample tone avoids dividing by 0.
    const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    // Glides by equal ratios, not equal steps: from 130 to 40 Hz the midpoint is about 72 Hz. An
    // f1 of 0 holds the pitch.
    double f = t.f1 > 0 ? t.f0 * std::pow(t.f1 / t.f0, u) : t.f0;
    // Depth is in semitones: 0.15 lifts 440 Hz to about 443.8 at the peak.
    if (t.vibratoHz > 0) f *= std::pow(2.0, t.vibratoSemitones * std::sin(2 * kPi * t.vibratoHz * time) / 12.0);
    // Summed step by step rather than computed from time, so a changing frequency causes no jump
    // in the wave.
    phase += f / kRate;
    phase -= std::floor(phase);
    double v = 0;
    switch (t.wave) {
      case Wave::Square: v = phase < t.duty ? 1.0 : -1.0; break;
      case Wave::Triangle: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
      case Wave::Sine: v = std::sin(2 * kPi * phase); break;
      case Wave::Saw: v = 2 * phase - 1; break;
      // The phase is below one step only just after it wraps, so a new random value is drawn once
      // per cycle, or at every sample once f reaches the sample rate.
      case Wave::Noise: {
        // Sample-and-hold at the tone's frequency gives pitched, chip-style noise.
        if (f >= kRate || phase < f / kRate) held = noise.Next();
        v = held;
        if (t.cutoff0 > 0) {
          const double fc = t.cutoff1 > 0 ? t.cutoff0 * std::pow(t.cutoff1 / t.cutoff0, u) : t.cutoff0;
          // One-pole low-pass: each sample moves lp by the fraction a towards the input, and a
          // nears 1 as the cutoff rises.
          const double a = 1 - std::exp(-2 * kPi * fc / kRate);
          lp += a * (v - lp);
          v = lp * 1.5;
        }
        break;
      }
    }
    double amp = t.volume;
    if (t.attack > 0 && time < t.attack) amp *= time / t.attack;
    // decay is a time constant, not a length: a 0.14 s tone with decay 0.06 ends at about 10% of
    // its volume.
    if (t.decay > 0) amp *= std::exp(-time / t.decay);
    // The release is counted back from the end, so it fades within the duration and does not
    // lengthen the tone.
    const double left = t.duration - time;
    if (t.release > 0 && left < t.release) amp *= std::max(0.0, left / t.release);
    b.Add(first + i, static_cast<float>(v * amp));
  }
}

Tone Make(Wave w, double start, double dur, double f0, double f1, float vol) {
  Tone t;
  t.wave = w;
  t.start = start;
  t.duration = dur;
  t.f0 = f0;
  t.f1 = f1;
  t.volume = vol;
  return t;
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Reads a letter A to G, an optional # and an octave 0 to 8: "A4" gives 12 * 5 + 9 = 69, "F#3"
// gives 54. Everything else, rests and holds included, gives -1.
int ParseNote(std::string_view token) {
  static constexpr std::array<int, 7> kBase = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return -1;
  int semitone = kBase[static_cast<std::size_t>(token[0] - 'A')];
  std::size_t i = 1;
  if (token[i] == '#') {
    ++semitone;
    ++i;
  }
  if (i >= token.size() || token[i] < '0' || token[i] > '8') return -1;
  return 12 * (token[i] - '0' + 1) + semitone;
}

// Scales quiet buffers up as well as loud ones down; an all-zero buffer is left alone, as there is
// no peak to divide by.
std::vector<float> Normalised(Buffer&& b, float peak) {
  float max = 0;
  for (float v : b.s) max = std::max(max, std::abs(v));
  if (max > 0)
    for (float& v : b.s) v *= peak / max;
  return std::move(b.s);
}

std::vector<float> Seamless(Buffer&& b, double loopSeconds, double fadeSeconds, float peak) {
  const std::size_t loopN = static_cast<std::size_t>(std::round(loopSeconds * kRate));
  // The buffer must hold at least loopN samples, because the subtraction is unsigned. The fade is
  // cut to what lies beyond the loop.
  const std::size_t fadeN = std::min(static_cast<std::size_t>(std::round(fadeSeconds * kRate)), b.s.size() - loopN);
  for (std::size_t i = 0; i < fadeN; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fadeN);
    // Blends the tail past the loop point into the start. At i = 0 the sample is entirely
    // b.s[loopN], the natural successor of the last one kept, so the repeat has no jump.
    b.s[i] = b.s[i] * w + b.s[loopN + i] * (1 - w);
  }
  b.s.resize(loopN);
  return Normalised(std::move(b), peak);
}

void RenderTune(Buffer& b, Noise& n, const std::vector<TuneNote>& notes, double beat, Wave wave, float vol,
                double duty) {
  for (const TuneNote& tn : notes) {
    Tone t = Make(wave, tn.start * beat, tn.length * beat, NoteHz(tn.note), 0, vol);
    t.duty = duty;
    t.release = 0.05;
    Render(b, t, n);
  }
}

namespace {

// The tokens are views into text, which must outlive them. Bar marks are dropped and take up no
// time.
std::vector<std::string_view> Tokens(const char* text) {
  std::vector<std::string_view> out;
  std::string_view s(text);
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i && s.substr(i, j - i) != "|") out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// A token's index is its time: in "C4 - - E4" the C4 starts at step 0 and lasts 3 steps, and the
// E4 starts at step 3.
void RenderVoice(Buffer& b, Noise& n, const char* text, double step, Wave wave, float vol, double duty) {
  const std::vector<std::string_view> tokens = Tokens(text);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const int note = ParseNote(tokens[i]);
    // Skips rests, and also the "-" tokens already counted into the length of the note before
    // them.
    if (note < 0) continue;
    std::size_t len = 1;
    while (i + len < tokens.size() && tokens[i + len] == "-") ++len;
    // Sounding for 92% of its steps leaves a short gap, so repeated notes stay distinct.
    Tone t = Make(wave, static_cast<double>(i) * step, static_cast<double>(len) * step * 0.92, NoteHz(note), 0, vol);
    t.duty = duty;
    t.attack = 0.005;
    t.release = 0.04;
    if (wave == Wave::Square) {
      t.vibratoHz = 5.5;
      t.vibratoSemitones = len > 2 ? 0.15 : 0.0;
    }
    Render(b, t, n);
  }
}

// Each token takes one step, and one other than k, s or h is a silent step.
void RenderDrums(Buffer& b, Noise& n, const char* text, double step) {
  const std::vector<std::string_view> tokens = Tokens(text);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const double at = static_cast<double>(i) * step;
    if (tokens[i] == "k") {
      Tone kick = Make(Wave::Sine, at, 0.14, 130, 40, 0.6f);
      kick.decay = 0.06;
      Render(b, kick, n);
    } else if (tokens[i] == "s") {
      Tone snare = Make(Wave::Noise, at, 0.12, 9000, 0, 0.28f);
      snare.cutoff0 = 5000;
      snare.decay = 0.04;
      Render(b, snare, n);
      Tone body = Make(Wave::Triangle, at, 0.06, 190, 150, 0.2f);
      Render(b, body, n);
    } else if (tokens[i] == "h") {
      Tone hat = Make(Wave::Noise, at, 0.03, 16000, 0, 0.09f);
      hat.decay = 0.01;
      Render(b, hat, n);
    }
  }
}

}  // namespace

std::vector<float> RenderSong(const Song& song, std::uint32_t seed) {
  // At 120 bpm a step is 0.25 s.
  const double step = 60.0 / song.bpm / 2.0;  // an eighth note
  // The lead alone sets the length of the song; bass and drums are laid into that same buffer.
  const std::size_t steps = Tokens(song.lead).size();
  Buffer b(static_cast<double>(steps) * step, /*wraps=*/true);
  Noise n(seed);
  RenderVoice(b, n, song.lead, step, song.leadWave, 0.16f, song.leadDuty);
  RenderVoice(b, n, song.bass, step, Wave::Triangle, 0.3f, 0.5);
  RenderDrums(b, n, song.drums, step);
  // Quieter than the effects, which play over it.
  return Normalised(std::move(b), 0.45f);
}

}  // namespace pf::synth
