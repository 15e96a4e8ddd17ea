// The game's sounds, synthesised so the game ships no recorded audio: interface clicks,
// coins, jumps, the win and lose jingles, mechanism noises, hazard loops and four
// chiptune music loops, registered by name while the program starts.
//
// Music: "music_home" for the home screen and "music_game_1".."music_game_3" for levels.
// A level picks its track from its number mod 15 in three slots of five:
// 0-4 -> "music_game_1", 5-9 -> "music_game_2", 10-14 -> "music_game_3".
#include <vector>

#include "engine/audio/clip_synth.h"
#include "engine/audio/synth.h"

namespace pinfall {
namespace {

using pf::synth::Buffer;
using pf::synth::Make;
using pf::synth::Noise;
using pf::synth::Normalised;
using pf::synth::NoteHz;
using pf::synth::Render;
using pf::synth::RenderSong;
using pf::synth::RenderTune;
using pf::synth::Seamless;
using pf::synth::Song;
using pf::synth::Tone;
using pf::synth::TuneNote;
using pf::synth::Wave;

// ---------------------------------------------------------------------------------------
// Sound effects
// ---------------------------------------------------------------------------------------

std::vector<float> UiClick() {
  // Lengths, start times and durations are in seconds, pitches in hertz. The tone slides from 1400
  // down to 900 Hz and stops at 0.05, inside the 0.06 buffer; when a tone is lengthened, its start
  // plus duration should still fit the buffer.
  Buffer b(0.06);
  Noise n(1);
  Tone t = Make(Wave::Square, 0, 0.05, 1400, 900, 0.5f);
  t.duty = 0.25;
  t.decay = 0.02;
  Render(b, t, n);
  return Normalised(std::move(b), 0.6f);
}

std::vector<float> ButtonRed() {
  Buffer b(0.16);
  Noise n(2);
  Tone body = Make(Wave::Square, 0, 0.14, 320, 170, 0.5f);
  body.decay = 0.05;
  Render(b, body, n);
  // The noise lasts only 0.02 s, so it marks the moment of the press while the falling body
  // carries the remaining 0.12 s.
  Tone click = Make(Wave::Noise, 0, 0.02, 8000, 0, 0.4f);
  Render(b, click, n);
  return Normalised(std::move(b), 0.7f);
}

std::vector<float> SwitchClick() {
  Buffer b(0.1);
  Noise n(3);
  Tone a = Make(Wave::Noise, 0, 0.012, 9000, 0, 0.6f);
  Render(b, a, n);
  // Starts at 0.01, 2 ms before the noise burst ends at 0.012, so no silent gap splits the click
  // in two.
  Tone tick = Make(Wave::Square, 0.01, 0.05, 950, 700, 0.35f);
  tick.decay = 0.015;
  Render(b, tick, n);
  return Normalised(std::move(b), 0.65f);
}

std::vector<float> Lever() {
  Buffer b(0.24);
  Noise n(4);
  // Two strikes, each a noise clack with a falling thunk under it. The first thunk ends at 0.09,
  // leaving 0.02 s of quiet before the second strike at 0.11; the last one ends at 0.20 of 0.24.
  for (double at : {0.0, 0.11}) {
    Tone clack = Make(Wave::Noise, at, 0.03, 6000, 0, 0.5f);
    clack.cutoff0 = 3000;
    Render(b, clack, n);
    Tone thunk = Make(Wave::Triangle, at, 0.09, 210, 120, 0.6f);
    thunk.decay = 0.03;
    Render(b, thunk, n);
  }
  return Normalised(std::move(b), 0.7f);
}

std::vector<float> Coin() {
  Buffer b(0.4);
  Noise n(5);
  Tone first = Make(Wave::Square, 0, 0.07, NoteHz(83), 0, 0.4f);  // B5
  first.duty = 0.25;
  Render(b, first, n);
  // Begins exactly where the first note stops, and 0.07 + 0.32 = 0.39 keeps its tail inside the
  // 0.4 s buffer.
  Tone second = Make(Wave::Square, 0.07, 0.32, NoteHz(88), 0, 0.4f);  // E6
  second.duty = 0.25;
  second.decay = 0.12;
  Render(b, second, n);
  return Normalised(std::move(b), 0.6f);
}

std::vector<float> EnemyDie() {
  Buffer b(0.32);
  Noise n(6);
  // Falls from 700 to 90 Hz, nearly three octaves in 0.3 s; the noise below covers only the first
  // 0.08 s of that fall.
  Tone t = Make(Wave::Square, 0, 0.3, 700, 90, 0.5f);
  t.duty = 0.25;
  Render(b, t, n);
  Tone squash = Make(Wave::Noise, 0, 0.08, 3000, 0, 0.3f);
  squash.cutoff0 = 2500;
  Render(b, squash, n);
  return Normalised(std::move(b), 0.65f);
}

std::vector<float> PopupWin() {
  Buffer b(1.4);
  Noise n(7);
  const double beat = 0.11;
  // Each note is {note number, start beat, length in beats}, with the numbering in which 83 is B5,
  // so 72 is C5. The last note runs from beat 5 to 11, and 11 x 0.11 = 1.21 s fits the 1.4 s
  // buffer.
  RenderTune(b, n, {{72, 0, 1}, {76, 1, 1}, {79, 2, 1}, {84, 3, 1}, {79, 4, 1}, {84, 5, 6}}, beat, Wave::Square, 0.3f,
             0.25);
  // The bass notes follow each other without gaps (0-3, 3-5, 5-11) and end on the same beat as the
  // melody; move both endings together.
  RenderTune(b, n, {{60, 0, 3}, {64, 3, 2}, {67, 5, 6}}, beat, Wave::Triangle, 0.4f);
  return Normalised(std::move(b), 0.7f);
}

std::vector<float> PopupLose() {
  Buffer b(1.5);
  Noise n(8);
  const double beat = 0.22;
  RenderTune(b, n, {{67, 0, 1}, {66, 1, 1}, {65, 2, 1}, {64, 3, 3}}, beat, Wave::Square, 0.3f);
  // The same falling semitones and the same rhythm as the melody, 12 numbers lower, which is one
  // octave. Both end at beat 6, or 1.32 s of the 1.5 s buffer.
  RenderTune(b, n, {{55, 0, 1}, {54, 1, 1}, {53, 2, 1}, {52, 3, 3}}, beat, Wave::Triangle, 0.4f);
  return Normalised(std::move(b), 0.65f);
}

std::vector<float> BoxEmpty() {
  Buffer b(0.3);
  Noise n(9);
  // The pitch drop from 160 to 70 Hz gives the hollow body; the noise on top is gone after 0.06 s.
  Tone thunk = Make(Wave::Triangle, 0, 0.25, 160, 70, 0.7f);
  thunk.decay = 0.08;
  Render(b, thunk, n);
  Tone wood = Make(Wave::Noise, 0, 0.06, 5000, 0, 0.4f);
  wood.cutoff0 = 1800;
  Render(b, wood, n);
  return Normalised(std::move(b), 0.7f);
}

std::vector<float> PlayerDie() {
  Buffer b(0.9);
  Noise n(10);
  // 880 to 110 Hz is exactly three octaves down. The 12 Hz vibrato fits about ten wobbles into the
  // 0.85 s fall.
  Tone t = Make(Wave::Square, 0, 0.85, 880, 110, 0.45f);
  t.vibratoHz = 12;
  t.vibratoSemitones = 0.8;
  Render(b, t, n);
  return Normalised(std::move(b), 0.65f);
}

std::vector<float> PlayerWin() {
  Buffer b(1.0);
  Noise n(11);
  const double beat = 0.12;
  // Melody and bass both stop at beat 7, which is 0.84 s of the 1.0 s buffer.
  RenderTune(b, n, {{67, 0, 1}, {72, 1, 1}, {76, 2, 1}, {79, 3, 4}}, beat, Wave::Square, 0.3f, 0.25);
  RenderTune(b, n, {{55, 0, 2}, {60, 2, 5}}, beat, Wave::Triangle, 0.4f);
  return Normalised(std::move(b), 0.7f);
}

std::vector<float> Jump() {
  Buffer b(0.26);
  Noise n(12);
  // The slide rises about two octaves, the opposite direction to the falling tones of EnemyDie and
  // PlayerDie.
  Tone t = Make(Wave::Square, 0, 0.24, 220, 900, 0.45f);
  t.duty = 0.25;
  Render(b, t, n);
  return Normalised(std::move(b), 0.6f);
}

std::vector<float> Pipe() {
  Buffer b(0.55);
  Noise n(13);
  Tone whoosh = Make(Wave::Noise, 0, 0.5, 11000, 0, 0.6f);
  // The cutoff opens from 300 to 2500 while the level swells for 0.15 s and fades over the last
  // 0.2 s, so the noise is at full level only from 0.15 to 0.3.
  whoosh.cutoff0 = 300;
  whoosh.cutoff1 = 2500;
  whoosh.attack = 0.15;
  whoosh.release = 0.2;
  Render(b, whoosh, n);
  // Placed at 0.42 inside the fade of the whoosh and ending with it at 0.5, so the rising octave
  // is heard over the dying noise.
  Tone pop = Make(Wave::Sine, 0.42, 0.08, 300, 600, 0.3f);
  Render(b, pop, n);
  return Normalised(std::move(b), 0.6f);
}

std::vector<float> ScoreTick() {
  Buffer b(0.05);
  Noise n(14);
  // The whole clip is 0.05 s, so ticks played back to back stay separate at up to 20 a second.
  Tone t = Make(Wave::Square, 0, 0.04, 1760, 0, 0.4f);
  t.duty = 0.125;
  t.decay = 0.015;
  Render(b, t, n);
  return Normalised(std::move(b), 0.5f);
}

std::vector<float> SkinUnlock() {
  Buffer b(0.9);
  Noise n(15);
  std::vector<TuneNote> notes;
  const int arp[] = {84, 88, 91, 96};
  // Runs the four-note chord three times, the last time an octave up: i = 5 gives 88, i = 9 gives
  // 88 + 12 = 100. Notes start one beat apart but last 1.2, so neighbours overlap slightly. The
  // run ends at beat 12.2, about 0.67 s.
  for (int i = 0; i < 12; ++i) notes.push_back({arp[i % 4] + (i >= 8 ? 12 : 0), i * 1.0, 1.2});
  RenderTune(b, n, notes, 0.055, Wave::Square, 0.25f, 0.125);
  // Enters halfway through the run and lasts until 0.85, so the sound rings on after the final
  // note.
  Tone shimmer = Make(Wave::Sine, 0.3, 0.55, NoteHz(96), 0, 0.25f);
  shimmer.decay = 0.2;
  Render(b, shimmer, n);
  return Normalised(std::move(b), 0.6f);
}

std::vector<float> PinSlide() {
  Buffer b(0.38);
  Noise n(16);
  Tone scrape = Make(Wave::Noise, 0, 0.35, 9000, 0, 0.5f);
  scrape.cutoff0 = 900;
  scrape.cutoff1 = 2200;
  scrape.attack = 0.03;
  scrape.release = 0.08;
  Render(b, scrape, n);
  // A quiet rising tone at 0.15 against 0.5 for the scrape: it adds a sense of movement without
  // covering the noise.
  Tone hum = Make(Wave::Square, 0, 0.35, 110, 170, 0.15f);
  hum.duty = 0.3;
  Render(b, hum, n);
  return Normalised(std::move(b), 0.55f);
}

std::vector<float> LavaSizzle() {
  // A looping clip is rendered longer than it plays: 1.1 s here is the 1.0 s loop plus the 0.1 s
  // overlap that Seamless is given below. Change the three numbers together.
  Buffer b(1.1);
  Noise n(17);
  Tone hiss = Make(Wave::Noise, 0, 1.1, 12000, 0, 0.35f);
  hiss.cutoff0 = 4000;
  // With no attack or release the hiss holds its level at both ends; a fade there would be heard
  // as a dip on each repeat.
  hiss.attack = 0;
  hiss.release = 0;
  Render(b, hiss, n);
  // Pop times come from their own generator, so changing the hiss does not move the pops.
  Noise pops(170);
  for (int i = 0; i < 14; ++i) {
    // Turns a value in -1..1 into a start time in 0..1, so -0.5 gives 0.25 s. Even a pop starting
    // at 1.0 ends at 1.015, before the buffer does.
    const double at = (pops.Next() * 0.5 + 0.5) * 1.0;
    Tone pop = Make(Wave::Noise, at, 0.015, 7000, 0, 0.6f);
    Render(b, pop, n);
  }
  return Seamless(std::move(b), 1.0, 0.1, 0.5f);
}

std::vector<float> WaterSplash() {
  Buffer b(0.65);
  Noise n(18);
  Tone splash = Make(Wave::Noise, 0, 0.6, 12000, 0, 0.7f);
  splash.cutoff0 = 5000;
  // The cutoff closes from 5000 to 400, the reverse of Pipe, so the splash starts bright and turns
  // dull as it decays.
  splash.cutoff1 = 400;
  splash.decay = 0.18;
  Render(b, splash, n);
  // Three droplets, each rising one octave in 0.06 s. The gaps between them are 0.03 and 0.02 s,
  // short enough to read as one splash.
  for (double at : {0.05, 0.14, 0.22}) {
    Tone drop = Make(Wave::Sine, at, 0.06, 700, 1400, 0.25f);
    Render(b, drop, n);
  }
  return Normalised(std::move(b), 0.65f);
}

std::vector<float> RockRoll() {
  Buffer b(1.1);
  Noise n(19);
  Tone rumble = Make(Wave::Noise, 0, 1.1, 2000, 0, 0.8f);
  rumble.cutoff0 = 180;
  rumble.attack = 0;
  rumble.release = 0;
  Render(b, rumble, n);
  // Bumps fall at 0, 0.25, 0.5 and 0.75. The bound leaves out 1.0, which is the start of the next
  // pass, so the beat stays even across the repeat.
  for (double at = 0; at < 1.0; at += 0.25) {
    Tone bump = Make(Wave::Triangle, at, 0.08, 90, 60, 0.3f);
    Render(b, bump, n);
  }
  return Seamless(std::move(b), 1.0, 0.1, 0.55f);
}

std::vector<float> Motor() {
  // This loop has no overlap to hide a join, so pitch times length must be a whole number. At 57
  // Hz, for example, 0.5 s would hold 28.5 cycles and the wave would restart halfway through one.
  Buffer b(0.5, true);
  Noise n(20);
  // Whole cycles per loop (28 and 112), so the loop has no seam.
  Tone low = Make(Wave::Square, 0, 0.5, 56, 0, 0.3f);
  low.duty = 0.3;
  low.attack = 0;
  low.release = 0;
  Render(b, low, n);
  Tone whine = Make(Wave::Saw, 0, 0.5, 224, 0, 0.12f);
  whine.attack = 0;
  whine.release = 0;
  Render(b, whine, n);
  return Normalised(std::move(b), 0.45f);
}

std::vector<float> BeeBuzz() {
  // 0.58 s is the 0.5 s loop plus the 0.08 s overlap passed to Seamless. The vibrato makes four
  // full wobbles in the loop (8 x 0.5), so it too comes round to its start.
  Buffer b(0.58);
  Noise n(21);
  Tone buzz = Make(Wave::Saw, 0, 0.58, 230, 0, 0.4f);
  buzz.vibratoHz = 8;
  buzz.vibratoSemitones = 0.6;
  buzz.attack = 0;
  buzz.release = 0;
  Render(b, buzz, n);
  return Seamless(std::move(b), 0.5, 0.08, 0.4f);
}

std::vector<float> FireCrackle() {
  Buffer b(1.1);
  Noise n(22);
  Tone roar = Make(Wave::Noise, 0, 1.1, 3000, 0, 0.4f);
  roar.cutoff0 = 600;
  roar.attack = 0;
  roar.release = 0;
  Render(b, roar, n);
  // A second generator for the snap times, as in LavaSizzle; the 20 starts are likewise spread
  // over the 1.0 s loop.
  Noise crackles(220);
  for (int i = 0; i < 20; ++i) {
    const double at = (crackles.Next() * 0.5 + 0.5) * 1.0;
    Tone snap = Make(Wave::Noise, at, 0.01, 11000, 0, 0.7f);
    Render(b, snap, n);
  }
  return Seamless(std::move(b), 1.0, 0.1, 0.5f);
}

std::vector<float> GearGrind() {
  Buffer b(0.6, true);
  Noise n(23);
  // 90 Hz over 0.6 s is 54 whole cycles, which lets the loop do without an overlap.
  Tone grind = Make(Wave::Square, 0, 0.6, 90, 0, 0.25f);
  grind.duty = 0.2;
  grind.attack = 0;
  grind.release = 0;
  Render(b, grind, n);
  // Six teeth, from 0 to 0.5. One at 0.6 would fall on the start of the next pass, where the first
  // tooth already sounds.
  for (double at = 0; at < 0.6; at += 0.1) {
    Tone tooth = Make(Wave::Noise, at, 0.03, 6000, 0, 0.3f);
    tooth.cutoff0 = 2500;
    Render(b, tooth, n);
  }
  return Normalised(std::move(b), 0.45f);
}

std::vector<float> Lightning() {
  Buffer b(0.55);
  Noise n(24);
  Tone zap = Make(Wave::Noise, 0, 0.5, 12000, 0, 0.7f);
  zap.decay = 0.15;
  Render(b, zap, n);
  // The low hum decays more slowly than the zap (0.2 against 0.15), so it is what remains at the
  // end of the strike.
  Tone hum = Make(Wave::Square, 0, 0.5, 60, 45, 0.35f);
  hum.decay = 0.2;
  Render(b, hum, n);
  return Normalised(std::move(b), 0.65f);
}

std::vector<float> WoodSlide() {
  Buffer b(0.9);
  Noise n(25);
  Tone scrape = Make(Wave::Noise, 0, 0.9, 5000, 0, 0.5f);
  scrape.cutoff0 = 500;
  scrape.attack = 0;
  scrape.release = 0;
  Render(b, scrape, n);
  // Eight grains, the last at 0.77, so all of them start within the 0.8 s loop; the rest of the
  // buffer is overlap for Seamless.
  for (double at = 0; at < 0.8; at += 0.11) {
    Tone grain = Make(Wave::Triangle, at, 0.05, 140, 110, 0.22f);
    Render(b, grain, n);
  }
  return Seamless(std::move(b), 0.8, 0.1, 0.45f);
}

std::vector<float> ChainSnap() {
  Buffer b(0.5);
  Noise n(26);
  Tone crack = Make(Wave::Noise, 0, 0.06, 12000, 0, 0.9f);
  crack.decay = 0.02;
  Render(b, crack, n);
  // The gaps widen from 0.06 to 0.07 to 0.09 s, so the rattle of the links slows down as the chain
  // falls away.
  for (double at : {0.04, 0.1, 0.17, 0.26}) {
    Tone link = Make(Wave::Square, at, 0.05, 2400, 1800, 0.25f);
    link.duty = 0.2;
    link.decay = 0.02;
    Render(b, link, n);
  }
  return Normalised(std::move(b), 0.6f);
}

std::vector<float> WoodCreak() {
  Buffer b(0.7);
  Noise n(27);
  Tone creak = Make(Wave::Saw, 0, 0.65, 180, 120, 0.4f);
  // At 23 wobbles a second the vibrato is heard as roughness rather than as a waver; 1.5 semitones
  // makes it wide enough to creak.
  creak.vibratoHz = 23;
  creak.vibratoSemitones = 1.5;
  creak.attack = 0.05;
  creak.release = 0.15;
  Render(b, creak, n);
  Tone rasp = Make(Wave::Noise, 0, 0.65, 3000, 0, 0.15f);
  rasp.cutoff0 = 1200;
  Render(b, rasp, n);
  return Normalised(std::move(b), 0.5f);
}

std::vector<float> GroundCrack() {
  Buffer b(0.8);
  Noise n(28);
  Tone crack = Make(Wave::Noise, 0, 0.12, 9000, 0, 0.9f);
  crack.decay = 0.04;
  Render(b, crack, n);
  // Starts at 0.05, before the 0.12 s crack is over, and its cutoff sinks from 300 to 90 so the
  // sound seems to settle.
  Tone rumble = Make(Wave::Noise, 0.05, 0.7, 1500, 0, 0.7f);
  rumble.cutoff0 = 300;
  rumble.cutoff1 = 90;
  rumble.decay = 0.25;
  Render(b, rumble, n);
  // Uneven gaps of 0.12, 0.09 and 0.14 s keep the pebbles from sounding like a rhythm.
  for (double at : {0.15, 0.27, 0.36, 0.5}) {
    Tone pebble = Make(Wave::Noise, at, 0.02, 7000, 0, 0.35f);
    Render(b, pebble, n);
  }
  return Normalised(std::move(b), 0.6f);
}

std::vector<float> GlovePunch() {
  Buffer b(0.3);
  // The numbers 25 to 27 also appear in WoodSlide, ChainSnap and WoodCreak. Each function makes
  // its own generator, so nothing is shared between them.
  Noise n(25);
  Tone whoosh = Make(Wave::Noise, 0, 0.12, 6000, 0, 0.4f);
  whoosh.cutoff0 = 600;
  whoosh.cutoff1 = 3000;
  whoosh.attack = 0.04;
  Render(b, whoosh, n);
  // The blow lands at 0.1, while the whoosh still has 0.02 s to run, so the swing leads straight
  // into the hit.
  Tone thump = Make(Wave::Sine, 0.1, 0.18, 140, 60, 0.8f);
  thump.decay = 0.06;
  Render(b, thump, n);
  return Normalised(std::move(b), 0.65f);
}

std::vector<float> AirPuff() {
  Buffer b(0.6);
  Noise n(26);
  Tone gust = Make(Wave::Noise, 0, 0.55, 8000, 0, 0.7f);
  // The closing cutoff and the decay work together: the gust loses brightness and level at once
  // after its 0.02 s rise.
  gust.cutoff0 = 1800;
  gust.cutoff1 = 350;
  gust.attack = 0.02;
  gust.decay = 0.18;
  Render(b, gust, n);
  return Normalised(std::move(b), 0.6f);
}

std::vector<float> FanHum() {
  Buffer b(0.5, true);
  Noise n(27);
  // Whole cycles per loop (40 and 120), so the loop has no seam.
  Tone hum = Make(Wave::Triangle, 0, 0.5, 80, 0, 0.25f);
  hum.attack = 0;
  hum.release = 0;
  Render(b, hum, n);
  Tone blade = Make(Wave::Square, 0, 0.5, 240, 0, 0.05f);
  blade.duty = 0.2;
  blade.attack = 0;
  blade.release = 0;
  Render(b, blade, n);
  Tone air = Make(Wave::Noise, 0, 0.5, 3000, 0, 0.25f);
  // Both cutoffs are equal, so the air noise keeps one colour through the loop instead of sweeping
  // and jumping back at each repeat.
  air.cutoff0 = 900;
  air.cutoff1 = 900;
  air.attack = 0;
  air.release = 0;
  Render(b, air, n);
  return Normalised(std::move(b), 0.35f);
}

// ---------------------------------------------------------------------------------------
// Music
// ---------------------------------------------------------------------------------------

constexpr const char* kBeatStraight =
    "k . h . s . h . | k . h . s . h . | k . h . s . h . | k . h . s . h . | "
    "k . h . s . h . | k . h . s . h . | k . h . s . h . | k . h . s . h h";

// The two note lines and the beat line each hold eight bars of eight steps, 64 in all, with |
// between bars. Keep the counts equal when editing, so that the lines stay aligned and end
// together.
const Song kHomeSong = {110,
                        "C5 - E5 - G5 - E5 - | F5 - A5 - G5 - - - | E5 - G5 - C6 - B5 - | A5 - G5 - E5 - - - | "
                        "D5 - F5 - A5 - F5 - | E5 - G5 - C6 - - - | B4 - D5 - G5 - F5 - | E5 - D5 - C5 - - -",
                        "C3 . G3 . C3 . G3 . | F2 . C3 . F2 . C3 . | C3 . G3 . C3 . G3 . | A2 . E3 . A2 . E3 . | "
                        "D3 . A3 . D3 . A3 . | C3 . G3 . C3 . G3 . | G2 . D3 . G2 . D3 . | C3 . G3 . C3 - - -",
                        kBeatStraight,
                        Wave::Square,
                        0.5};

// The same 8 x 8 grid with its own beat line. Bars 4 and 8 of the beat end in extra s steps,
// marking the halfway point and the return to the start.
const Song kGameSong1 = {132,
                         "G5 . D5 G5 B5 - A5 G5 | E5 - - . D5 - - . | G5 . D5 G5 B5 - D6 B5 | A5 - - - - . . . | "
                         "C6 . B5 A5 G5 - E5 G5 | A5 - F#5 - D5 - - . | G5 . B5 . D6 . B5 . | G5 - - - - . . .",
                         "G2 . G3 . G2 . G3 . | C3 . C4 . C3 . C4 . | G2 . G3 . G2 . G3 . | D3 . D4 . D3 . D4 . | "
                         "C3 . C4 . C3 . C4 . | D3 . D4 . D3 . D4 . | G2 . G3 . D3 . D4 . | G2 . G3 . G2 - - -",
                         "k . h k s . h . | k . h k s . h . | k . h k s . h . | k . h k s . s s | "
                         "k . h k s . h . | k . h k s . h . | k . h k s . h . | k . h k s s s s",
                         Wave::Square,
                         0.25};

// The bass repeats its root before going to the fifth (A2 . A2 E3), and the beat varies only in
// the last bar, just before the repeat.
const Song kGameSong2 = {
    118,
    "A4 - C5 - E5 - D5 C5 | B4 - - - G4 - - - | A4 - C5 - E5 - A5 - | G5 - E5 - - - . . | "
    "F5 - E5 - D5 - C5 - | B4 - C5 - D5 - - - | E5 - C5 - A4 - B4 C5 | A4 - - - - . . .",
    "A2 . A2 E3 A2 . A2 E3 | G2 . G2 D3 G2 . G2 D3 | A2 . A2 E3 A2 . A2 E3 | C3 . C3 G3 C3 . C3 G3 | "
    "F2 . F2 C3 F2 . F2 C3 | G2 . G2 D3 G2 . G2 D3 | E2 . E2 B2 E2 . E2 B2 | A2 . A2 E3 A2 - - -",
    "k . h . s . h h | k . h . s . h h | k . h . s . h h | k . h . s . h h | "
    "k . h . s . h h | k . h . s . h h | k . h . s . h h | k . h . s s h h",
    Wave::Square,
    0.5};

// The beat line has no empty step, which makes this the busiest of the three level tracks. Sharps
// are written with #, as in A#2; no flats are used in these songs.
const Song kGameSong3 = {
    144,
    "F5 A5 C6 A5 F5 - C5 - | G5 A#5 D6 A#5 G5 - D5 - | A5 C6 F6 C6 A5 - F5 - | G5 - A5 - G5 - E5 - | "
    "F5 A5 C6 A5 F5 - C5 - | D5 F5 A#5 F5 D5 - A#4 - | C5 E5 G5 E5 C5 - E5 - | F5 - - - . . . .",
    "F2 . C3 . F2 . C3 . | A#2 . F3 . A#2 . F3 . | F2 . C3 . F2 . C3 . | C3 . G3 . C3 . G3 . | "
    "F2 . C3 . F2 . C3 . | A#2 . F3 . A#2 . F3 . | C3 . G3 . C3 . G3 . | F2 . C3 . F2 - - -",
    "k h s h k k s h | k h s h k k s h | k h s h k k s h | k h s h k k s h | "
    "k h s h k k s h | k h s h k k s h | k h s h k k s h | k h s h s s s s",
    Wave::Square,
    0.125};

// ---------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------

struct Recipe {
  // A name the sound is registered under; it points to a string literal, so it stays valid for the
  // whole run.
  const char* name;
  // Makes the samples when called. Registration hands over the function itself and does not call
  // it here.
  pf::SoundRecipe render;
};

// A new sound needs a row here as well as its function, or it is never registered. The songs take
// arguments, so captureless lambdas wrap them to fit the same field; each song gets a different
// number, 101 to 104.
const Recipe kRecipes[] = {
    {"ui_click", UiClick},
    {"button_red", ButtonRed},
    {"switch_click", SwitchClick},
    {"lever", Lever},
    {"coin", Coin},
    {"enemy_die", EnemyDie},
    {"popup_win", PopupWin},
    {"popup_lose", PopupLose},
    {"box_empty", BoxEmpty},
    {"player_die", PlayerDie},
    {"player_win", PlayerWin},
    {"jump", Jump},
    {"pipe", Pipe},
    {"score_tick", ScoreTick},
    {"skin_unlock", SkinUnlock},
    {"pin_slide", PinSlide},
    {"lava_sizzle", LavaSizzle},
    {"water_splash", WaterSplash},
    {"rock_roll", RockRoll},
    {"motor", Motor},
    {"bee_buzz", BeeBuzz},
    {"fire_crackle", FireCrackle},
    {"gear_grind", GearGrind},
    {"lightning", Lightning},
    {"wood_slide", WoodSlide},
    {"chain_snap", ChainSnap},
    {"wood_creak", WoodCreak},
    {"ground_crack", GroundCrack},
    {"glove_punch", GlovePunch},
    {"air_puff", AirPuff},
    {"fan_hum", FanHum},
    {"music_home", [] { return RenderSong(kHomeSong, 101); }},
    {"music_game_1", [] { return RenderSong(kGameSong1, 102); }},
    {"music_game_2", [] { return RenderSong(kGameSong2, 103); }},
    {"music_game_3", [] { return RenderSong(kGameSong3, 104); }},
};

// Registered while the program starts, so every tool and test linking the game hears them.
[[maybe_unused]] const bool kRegistered = [] {
  // Must stay below kRecipes and the songs: objects with run-time initialisation in one source
  // file are set up from top to bottom, so the table is ready when this loop walks it. The bool
  // only gives the loop a place to run before main.
  for (const Recipe& r : kRecipes) pf::RegisterSound(r.name, r.render);
  return true;
}();

}  // namespace
}  // namespace pinfall
