/*
 * Checks the mixer's decibel arithmetic and the volume parameters it exposes by name. The tests
 * that set levels build their own AudioMixer, so no level leaks from one into another. Levels go
 * in as decibels through SetFloat or SetGroupVolumeDb and come back as decibels from GetFloat or
 * as a linear gain from GroupGain, which already has Master multiplied in.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace pf {
namespace {

TEST(AudioMixer, DecibelsBecomeGainsWithSilenceAtMinusEighty) {
  const struct {
    float db, gain, tolerance;
  } kCases[] = {
      {-80.0f, 0.0f, 0.0f},                             // silence is exact, not 10^-4
      {-120.0f, 0.0f, 0.0f},                            // below the floor too
      {-79.9f, 1.0116e-4f, 1e-6f}, {0.0f, 1.0f, 0.0f},  // unity is exact
      {-6.0f, 0.5012f, 1e-4f},     {-20.0f, 0.1f, 1e-6f}, {6.0f, 1.9953f, 1e-4f},
  };
  for (const auto& c : kCases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.tolerance) << c.db << " dB";
  // The gain is 10^(dB/20), so 0.1 goes back to 20 * log10(0.1) = -20 dB. A gain of 0 has no
  // logarithm and answers the -80 dB floor instead.
  EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.1f), -20.0f);
  EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
}

TEST(AudioMixer, TheGameParametersDriveTheirGroupsAndMasterMultipliesIn) {
  AudioMixer m;
  const struct {
    const char* parameter;
    const char* group;
  } kExposed[] = {{"Sound Effect Volume", "Effects"}, {"Music Volume", "Music"}, {"Ui Volume", "Ui"}};
  for (const auto& e : kExposed) {
    const int group = m.FindGroup(e.group);
    ASSERT_GE(group, 0) << e.group;
    EXPECT_FLOAT_EQ(m.GroupGain(group), 1.0f) << "everything starts at 0 dB";
    ASSERT_TRUE(m.SetFloat(e.parameter, -80.0f));
    EXPECT_EQ(m.GroupGain(group), 0.0f) << e.parameter;
    float db = 0;
    ASSERT_TRUE(m.GetFloat(e.parameter, db));
    EXPECT_EQ(db, -80.0f);
    ASSERT_TRUE(m.SetFloat(e.parameter, -6.0f));
    EXPECT_NEAR(m.GroupGain(group), 0.5012f, 1e-4f);
  }
  // The loop left Music at -6 dB, so with Master at -6 dB as well the product is 0.5012 * 0.5012,
  // about 0.251.
  m.SetGroupVolumeDb(m.FindGroup("Master"), -6.0f);
  EXPECT_NEAR(m.GroupGain(m.FindGroup("Music")), 0.5012f * 0.5012f, 1e-4f) << "a group's gain includes Master's";
  EXPECT_EQ(m.FindGroup(""), m.FindGroup("Master"));
}

TEST(AudioMixer, UnknownParametersAndValuesThatAreNotNumbersChangeNothing) {
  AudioMixer m;
  LogCapture log;
  EXPECT_FALSE(m.SetFloat("Voice Volume", -10.0f));
  EXPECT_TRUE(log.Contains("no exposed parameter 'Voice Volume'"));
  ASSERT_TRUE(m.SetFloat("Music Volume", -12.0f));
  // NaN is refused before it is stored: the -12 dB set just above must read back unchanged.
  EXPECT_FALSE(m.SetFloat("Music Volume", std::numeric_limits<float>::quiet_NaN()));
  float db = 0;
  ASSERT_TRUE(m.GetFloat("Music Volume", db));
  EXPECT_EQ(db, -12.0f);
  EXPECT_FALSE(m.GetFloat("Voice Volume", db));
  // A finite level out of range is accepted, unlike NaN: SetFloat answers true and the limit is
  // what gets stored.
  ASSERT_TRUE(m.SetFloat("Music Volume", 100.0f));
  ASSERT_TRUE(m.GetFloat("Music Volume", db));
  EXPECT_EQ(db, AudioMixer::kMaxDb) << "clamped";
}

}  // namespace
}  // namespace pf
