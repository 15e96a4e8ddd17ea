/*
 * Checks where ClipLibrary gets its clips: from a WAV file in the folder it was given, or else
 * from the synthesiser. The library tests use a fresh temporary folder, so a name is synthesised
 * unless the test has first written a file for it with WriteWav. Find answers a clip or null, and
 * Contains tells whether a name is known. Other checks run over the raw samples for loudness,
 * range and repeatability.
 */
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// A 16-bit mono PCM WAV file.
void WriteWav(const std::filesystem::path& path, int rate, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  // The integers go out as they lie in memory. WAV fields are little-endian, so this helper relies
  // on a little-endian machine.
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 36 bytes of remaining header plus the
  // samples. Four samples take 8 bytes, so it holds 44 in a file of 52.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // Length of the format block that follows, up to the "data" tag.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of 2-byte samples, so 8000 Hz gives 16000. The next two fields
  // are the bytes per sample frame and the bits per sample.
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Largest absolute sample, or 0 for a clip without samples. A NaN is passed over, because std::max
// keeps its first argument when the comparison is false, so callers must test for finite samples
// separately.
float Peak(const AudioClip& c) {
  float peak = 0;
  for (float v : c.samples()) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST(AudioClipLibrary, EverySynthesisedClipIsAudibleFiniteAndWithinRange) {
  test::TempDir dir;
  ClipLibrary library(dir.path());
  for (std::string_view name : SynthesisedClipNames()) {
    const AudioClip* clip = library.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->sampleRate(), kSynthSampleRate);
    EXPECT_GT(clip->length(), 0.03) << name;
    bool finite = true;
    // Gathered into one flag so that a bad clip gives one failure with its name, not one for each
    // sample.
    for (float v : clip->samples()) finite = finite && std::isfinite(v);
    EXPECT_TRUE(finite) << name;
    EXPECT_GT(Peak(*clip), 0.3f) << name << " is too quiet to hear";
    EXPECT_LE(Peak(*clip), 1.0f) << name;
  }
}

TEST(AudioClipLibrary, TheGameHasTheSoundsItNeedsAndThreeDistinctLevelTracks) {
  test::TempDir dir;
  ClipLibrary library(dir.path());
  for (const char* name : {"ui_click", "coin", "jump", "popup_win", "popup_lose", "pin_slide", "switch_click", "lever",
                           "lava_sizzle", "water_splash", "music_home"})
    EXPECT_TRUE(library.Contains(name)) << name;
  // Equal sample vectors collapse into one entry, so a size of 3 proves that no two tracks are the
  // same.
  std::set<std::vector<float>> tracks;
  for (const char* name : {"music_game_1", "music_game_2", "music_game_3"}) {
    const AudioClip* music = library.Find(name);
    ASSERT_NE(music, nullptr) << name;
    EXPECT_GT(music->length(), 8.0) << name << " should be a loop of several bars";
    // A loop must not click where it wraps: its two ends meet at nearly the same level.
    EXPECT_LT(std::abs(music->samples().back() - music->samples().front()), 0.35f) << name;
    tracks.insert(music->samples());
  }
  EXPECT_EQ(tracks.size(), 3u) << "the three level tracks differ";
}

TEST(AudioClipLibrary, SynthesisIsTheSameEveryTime) {
  for (const char* name : {"lava_sizzle", "music_game_1"}) {
    const auto a = SynthesiseClip(name);
    const auto b = SynthesiseClip(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples(), b->samples()) << name;
  }
}

TEST(AudioClipLibrary, AWavFileInTheSoundsFolderTakesPrecedenceOverTheSynthesiser) {
  test::TempDir dir;
  // Samples are scaled by 1/32768, so 16384 reads back as about 0.5. The rate and the four samples
  // show that the file was used, as the synthesiser has a "coin" of its own.
  WriteWav(dir.path() / "coin.wav", 8000, {0, 16384, -16384, 32767});
  ClipLibrary library(dir.path());
  const AudioClip* coin = library.Find("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->sampleRate(), 8000);
  ASSERT_EQ(coin->sampleCount(), 4);
  EXPECT_NEAR(coin->samples()[1], 0.5f, 1e-3f);
  EXPECT_NEAR(coin->samples()[2], -0.5f, 1e-3f);
  EXPECT_EQ(library.Find("coin"), coin) << "loaded once and kept";
}

TEST(AudioClipLibrary, UnknownNamesUnsafeNamesAndBrokenFilesAnswerNull) {
  test::TempDir dir;
  // The library gets a subfolder, so "../outside" and "a/b" both lead to WAV files that really
  // exist. Null for them shows that the name is refused, not that a file is absent.
  const std::filesystem::path sounds = dir.path() / "sounds";
  std::filesystem::create_directories(sounds / "a");
  {
    std::ofstream broken(sounds / "broken.wav");
    broken << "not a wave file";
  }
  WriteWav(dir.path() / "outside.wav", 8000, {1, 2, 3});
  WriteWav(sounds / "a" / "b.wav", 8000, {1, 2, 3});
  ClipLibrary library(sounds);
  LogCapture log;
  for (const char* name : {"nope", "", "../outside", "a/b"}) {
    EXPECT_EQ(library.Find(name), nullptr) << name;
    EXPECT_FALSE(library.Contains(name)) << name;
  }
  EXPECT_TRUE(log.lines().empty()) << "a missing clip is the caller's to report";
  EXPECT_EQ(library.Find("broken"), nullptr);
  // Asked twice on purpose: the second failure must answer null again without logging another
  // line.
  EXPECT_EQ(library.Find("broken"), nullptr);
  EXPECT_EQ(log.Count("broken.wav"), 1) << "a broken file is reported once, with its path";
}

}  // namespace
}  // namespace pf
