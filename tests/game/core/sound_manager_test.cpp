/*
 * Checks that there is one sound manager, that the saved sound switch reaches the mixer, and which
 * source plays which clip. Instance() creates the manager from its template on first use, and the
 * frame stepped after it completes its start. Silence has two forms here: with the switch off
 * effects do not start at all, while music and stopped effects go on playing at zero gain. The
 * tests therefore look at both isPlaying and EffectiveGain.
 */
#include "game/core/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class SoundManagerTest : public test::GameTestEngine {
 protected:
  /// The manager from its shipped template, after its first frame.
  SoundManager& Started() {
    SoundManager& manager = SoundManager::Instance();
    Step();
    return manager;
  }
  pf::AudioSystem& audio() { return pf::AudioSystem::Of(engine()); }
  float Db(std::string_view parameter) {
    // Starts at 1, which is neither of the expected levels, so a failed lookup cannot look like a
    // correct volume.
    float db = 1;
    EXPECT_TRUE(audio().mixer().GetFloat(parameter, db));
    return db;
  }
  int Playing(std::string_view clip) { return audio().CountPlaying(clip); }
};

TEST_F(SoundManagerTest, InstanceInASceneWithoutAManagerMakesExactlyOneFromItsTemplate) {
  SoundManager& first = SoundManager::Instance();
  // Asked for again before any frame has run, so the first manager must already be registered by
  // then.
  SoundManager& again = SoundManager::Instance();
  Step();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(world().FindObjectsOfType<SoundManager>().size(), 1u);
  EXPECT_TRUE(world().IsPersistent(first.gameObject()));
  EXPECT_TRUE(first.soundAudioSource && first.musicAudioSource && first.uiAudioSource);
  EXPECT_NE(first.ButtonUI, nullptr) << "unset clips fall back to the synthesised ones";
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItself) {
  SoundManager& first = Started();
  Instantiate("SoundManager");
  Step();
  EXPECT_EQ(SoundManager::instance.Get(), &first);
  EXPECT_EQ(world().FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundManagerTest, TheSoundSwitchSetsEveryGroupBeforeTheFirstFrame) {
  struct Case {
    bool soundOn;
    float expectedDb;
  };
  for (Case c : {Case{true, 0.0f}, Case{false, pf::AudioMixer::kSilenceDb}}) {
    SCOPED_TRACE(c.soundOn ? "sound on" : "sound off");
    // Set before Instance(), because the manager takes the switch over while it starts.
    SaveLoadData::Data.IsSoundOn = c.soundOn;
    SoundManager& manager = SoundManager::Instance();
    Step();
    EXPECT_EQ(Db(GameConfig::SETTING_SOUND_EFFECT_VOLUME), c.expectedDb);
    EXPECT_EQ(Db(GameConfig::SETTING_MUSIC_VOLUME), c.expectedDb);
    EXPECT_EQ(Db(GameConfig::SETTING_UI_VOLUME), c.expectedDb);
    // The manager must be gone before the next round, or Instance() would return the one that
    // started with the sound on.
    world().Destroy(manager.gameObject());
    Step();
  }
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndTheMusicRunsSilently) {
  SaveLoadData::Data.IsSoundOn = false;
  SoundManager& manager = Started();
  manager.PlaySound(manager.ButtonUI, 1, true);
  manager.PlaySound(manager.EatCoin, 1, false);
  EXPECT_EQ(Playing("ui_click"), 0);
  EXPECT_EQ(Playing("coin"), 0);

  // Music is not held back by the switch: the source runs and only its mixer group silences it.
  manager.PlayMusic(manager.GameMusic1);
  EXPECT_TRUE(manager.musicAudioSource->isPlaying());
  EXPECT_EQ(manager.musicAudioSource->EffectiveGain(), 0.0f) << "-80 dB is silence";
}

TEST_F(SoundManagerTest, PlaySoundUsesTheChosenSourceAtTheGivenVolume) {
  SoundManager& manager = Started();
  // The last argument picks the source: true for the UI source, false for the effects source. The
  // volume is set on the source itself.
  manager.PlaySound(manager.ButtonUI, 0.5f, true);
  EXPECT_TRUE(manager.uiAudioSource->isPlaying());
  EXPECT_FALSE(manager.soundAudioSource->isPlaying());
  EXPECT_EQ(manager.uiAudioSource->volume, 0.5f);

  manager.PlaySound(manager.EatCoin, 1, false);
  manager.PlaySound(manager.EatCoin, 1, false);
  EXPECT_EQ(Playing("coin"), 2) << "one-shots overlap";
}

TEST_F(SoundManagerTest, StoppedEffectsStayInaudibleUntilUnmuted) {
  SoundManager& manager = Started();
  manager.StopSound();
  manager.PlaySound(manager.EatCoin, 1, false);
  // StopSound mutes instead of blocking, so a later effect does start but has no gain until
  // UnmuteSound.
  EXPECT_TRUE(manager.soundAudioSource->isPlaying());
  EXPECT_EQ(manager.soundAudioSource->EffectiveGain(), 0.0f);
  manager.UnmuteSound();
  EXPECT_GT(manager.soundAudioSource->EffectiveGain(), 0.0f);

  SaveLoadData::Data.IsSoundOn = false;
  manager.UnmuteSound();
  EXPECT_EQ(Db(GameConfig::SETTING_SOUND_EFFECT_VOLUME), pf::AudioMixer::kSilenceDb) << "unmute obeys the switch";
}

TEST_F(SoundManagerTest, MissingClipsAreLoggedAndChangeNothing) {
  SoundManager& manager = Started();
  manager.PlayMusic(manager.HomeMusic);
  pf::LogCapture log;
  // The capture still receives the two messages; only the output to stderr is switched off.
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  manager.PlaySound(nullptr, 1, false);
  manager.PlayMusic(nullptr);
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  EXPECT_TRUE(log.Contains("sound not found in sound data"));
  EXPECT_TRUE(log.Contains("AudioClip is null, CANNOT PLAY"));
  EXPECT_EQ(manager.musicAudioSource->clip, manager.HomeMusic);
  EXPECT_TRUE(manager.musicAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, PlayMusicRestartsTheMusicOnTheNewClip) {
  SoundManager& manager = Started();
  manager.PlayMusic(manager.HomeMusic);
  // Lets the first clip run for a while, so the counts below show that it was cut off and not
  // merely never started.
  StepSeconds(0.5);
  manager.PlayMusic(manager.GameMusic2);
  EXPECT_EQ(manager.musicAudioSource->clip, manager.GameMusic2);
  EXPECT_EQ(Playing("music_home"), 0);
  EXPECT_EQ(Playing("music_game_2"), 1);
  manager.StopMusic();
  EXPECT_FALSE(manager.musicAudioSource->isPlaying());
}

}  // namespace
}  // namespace pinfall
