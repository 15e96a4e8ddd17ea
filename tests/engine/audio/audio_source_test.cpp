/*
 * Plays clips through an AudioSource on a headless engine and checks position, lifetime, loudness
 * and voice limits. The fixture adds an AudioSystem, two clips and one source; tests set the
 * source's public fields, call Play or PlayOneShot, and advance frames with Step. Results are read
 * from the source (time, isPlaying, EffectiveGain) or from the system by clip name (CountPlaying,
 * LoudestGain). A frame is 1/60 s, so an expected position is the number of frames played divided
 * by 60.
 */
#include "engine/audio/audio_source.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/data/scene_loader.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// Clip lengths sit between frame boundaries (1/60 s): 0.51 s ends on frame 31.
class AudioSourceTest : public test::TestEngine {
 protected:
  // The system has to come first, because Clip() adds to the library that audio_ points to.
  AudioSourceTest() {
    audio_ = &engine().AddSystem(AudioSystem::Create(engine()));
    shortClip_ = Clip("short", 0.51);
    longClip_ = Clip("long", 2.01);
    source_ = &world().CreateObject("speaker").AddComponent<AudioSource>();
  }

  const AudioClip* Clip(const char* name, double seconds) {
    const int rate = 1000;
    // At 1000 samples a second, 0.51 s becomes 510 samples. The library takes ownership of the
    // clip and the fixture keeps only the plain pointer it answers.
    return audio_->clips().Add(
        std::make_unique<AudioClip>(name, rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.5f)));
  }

  // These point to things held elsewhere, by the engine, the clip library and the world, so the
  // fixture deletes none of them.
  AudioSystem* audio_ = nullptr;
  const AudioClip* shortClip_ = nullptr;
  const AudioClip* longClip_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, HeadlessRunsUseTheNullDevice) { EXPECT_EQ(audio_->device().name(), "null"); }

TEST_F(AudioSourceTest, ANonLoopingClipStopsPlayingAfterItsLength) {
  source_->clip = shortClip_;
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  Step(30);
  EXPECT_TRUE(source_->isPlaying());
  // Frame 30 stands at 30/60 = 0.5 s, just inside the clip; frame 31 would stand at 0.517 s, past
  // its end.
  EXPECT_NEAR(source_->time(), 0.5f, 1e-5f);
  Step(1);
  EXPECT_FALSE(source_->isPlaying());
  // A clip that has ended reports position 0, not its length.
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_EQ(audio_->CountPlaying("short"), 0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAroundAndKeepsPlaying) {
  source_->clip = shortClip_;
  source_->loop = true;
  source_->Play();
  Step(40);
  EXPECT_TRUE(source_->isPlaying());
  // The overshoot is carried into the next round: 40 frames are 0.667 s, less one length of 0.51 s
  // leaves 0.157 s.
  EXPECT_NEAR(source_->time(), 40.0f / 60.0f - 0.51f, 1e-4f);
  source_->loop = false;  // takes effect on the running clip: it ends at its next end
  // From 0.157 s another 25 frames would reach 0.573 s, past the 0.51 s end, and with looping off
  // the clip stops there.
  Step(25);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndResumeGoesOnFromIt) {
  source_->clip = longClip_;
  source_->Play();
  Step(30);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  Step(60);
  // The 60 paused frames add nothing: the position is still the 30/60 s reached before Pause().
  EXPECT_NEAR(source_->time(), 0.5f, 1e-5f);
  source_->Resume();
  EXPECT_TRUE(source_->isPlaying());
  Step(30);
  EXPECT_NEAR(source_->time(), 1.0f, 1e-5f);
  source_->Resume();  // nothing paused: nothing changes
  EXPECT_NEAR(source_->time(), 1.0f, 1e-5f);
}

TEST_F(AudioSourceTest, SetTimeMovesThePlayingClipAndItEndsFromThere) {
  source_->clip = longClip_;
  source_->SetTime(1.0f);
  EXPECT_EQ(source_->time(), 0.0f) << "nothing plays yet, so nothing moves";
  source_->Play();
  Step(10);
  source_->SetTime(1.5f);
  EXPECT_FLOAT_EQ(source_->time(), 1.5f);
  // Thirty frames on from 1.5 s is 2.0 s, just short of the end, so the clip must still be
  // playing.
  Step(30);
  EXPECT_TRUE(source_->isPlaying());
  Step(1);  // 1.5 + 31/60 s passes the 2.01 s end
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClipUntilStop) {
  source_->clip = longClip_;
  source_->Play();
  // The one-shots start at frames 0, 5 and 10, and the loop ends at frame 15 with all three still
  // sounding.
  for (int i = 0; i < 3; ++i) {
    source_->PlayOneShot(shortClip_);
    Step(5);
  }
  EXPECT_EQ(audio_->CountPlaying("short"), 3);
  EXPECT_EQ(audio_->CountPlaying("long"), 1) << "one-shots leave the main clip playing";
  // At frame 35 the first has had 35/60 = 0.583 s and is over; the second has had 0.5 s and still
  // has a little left.
  Step(20);  // the first one-shot (0.51 s) ended
  EXPECT_EQ(audio_->CountPlaying("short"), 2);
  // Stop() ends the one-shots as well as the main clip, so both counts fall to zero at once,
  // without a step.
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(audio_->CountPlaying("short"), 0);
  EXPECT_EQ(audio_->CountPlaying("long"), 0);
}

TEST_F(AudioSourceTest, TheHeardGainIsVolumeTimesTheGroupChainInDecibels) {
  const struct {
    float volume, effectsDb, masterDb, gain;
  } kCases[] = {
      {1.0f, 0.0f, 0.0f, 1.0f},     {0.5f, 0.0f, 0.0f, 0.5f},
      {1.0f, -6.0f, 0.0f, 0.5012f}, {0.5f, -6.0f, -6.0f, 0.5f * 0.5012f * 0.5012f},
      {1.0f, -80.0f, 0.0f, 0.0f},   {1.0f, 0.0f, -80.0f, 0.0f},
      {1.7f, 0.0f, 0.0f, 1.0f},  // volume is clamped to 1
  };
  // Routed to Effects, the source is scaled by its own volume, the Effects level and the Master
  // level. The row {0.5, -6, -6} gives 0.5 * 0.5012 * 0.5012, about 0.126.
  source_->SetOutput("Effects");
  source_->clip = longClip_;
  source_->loop = true;
  source_->Play();
  for (const auto& c : kCases) {
    source_->volume = c.volume;
    ASSERT_TRUE(audio_->mixer().SetFloat("Sound Effect Volume", c.effectsDb));
    // Every row sets the volume and both levels anew, so nothing carries over from the row before
    // and the rows can be reordered.
    audio_->mixer().SetGroupVolumeDb(audio_->mixer().FindGroup("Master"), c.masterDb);
    Step();
    EXPECT_NEAR(source_->EffectiveGain(), c.gain, 1e-4f) << c.volume << " at " << c.effectsDb << "/" << c.masterDb;
    EXPECT_NEAR(audio_->LoudestGain("long"), c.gain, 1e-4f);
    EXPECT_TRUE(source_->isPlaying()) << "a silent group still plays its sources";
  }
}

TEST_F(AudioSourceTest, AOneShotIsHeardAtItsScaleTimesTheSourceVolume) {
  source_->SetOutput("Ui");
  source_->volume = 0.8f;
  source_->PlayOneShot(shortClip_, 0.5f);
  Step();
  // The scale of 0.5 times the source's 0.8 gives 0.4; lowering the source to 0.2 below brings the
  // same running one-shot to 0.1.
  EXPECT_NEAR(audio_->LoudestGain("short"), 0.4f, 1e-6f);
  source_->volume = 0.2f;  // the source's volume applies to what it already plays
  Step();
  EXPECT_NEAR(audio_->LoudestGain("short"), 0.1f, 1e-6f);
  ASSERT_TRUE(audio_->mixer().SetFloat("Ui Volume", -80.0f));
  Step();
  EXPECT_EQ(audio_->LoudestGain("short"), 0.0f);
}

TEST_F(AudioSourceTest, PitchSetsHowFastTheClipRuns) {
  // The frame count is 0.51 s / pitch * 60, rounded up: 30.6 becomes 31, 15.3 becomes 16 and 61.2
  // becomes 62.
  const struct {
    float pitch;
    int frames;  // frames until the 0.51 s clip has ended
  } kCases[] = {{1.0f, 31}, {2.0f, 16}, {0.5f, 62}};
  for (const auto& c : kCases) {
    source_->pitch = c.pitch;
    source_->clip = shortClip_;
    source_->Play();
    // Looking one frame before the end and again at the end catches a clip that runs too fast as
    // well as one that runs too slow.
    Step(c.frames - 1);
    EXPECT_TRUE(source_->isPlaying()) << "pitch " << c.pitch;
    Step();
    EXPECT_FALSE(source_->isPlaying()) << "pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, SoundGoesOnInRealTimeWhileGameTimeIsFrozen) {
  source_->clip = longClip_;
  source_->Play();
  // With the time scale at 0 game time stands still, yet 30 frames must still carry the clip 0.5 s
  // forward.
  engine().time().timeScale = 0;
  Step(30);
  EXPECT_NEAR(source_->time(), 0.5f, 1e-5f);
}

TEST_F(AudioSourceTest, InTheBackgroundEverySoundHoldsWhereItStands) {
  source_->clip = shortClip_;
  source_->Play();
  Step(6);
  // This pauses the whole system, not the source. Six frames put the clip at 0.1 s, and the 60
  // frames that follow would be enough to finish it if it still ran.
  audio_->SetPaused(true);
  Step(60);
  EXPECT_NEAR(source_->time(), 0.1f, 1e-5f) << "a non-looping clip does not run out meanwhile";
  audio_->SetPaused(false);
  Step(6);
  EXPECT_NEAR(source_->time(), 0.2f, 1e-5f);
}

TEST_F(AudioSourceTest, DisablingStopsTheSourceAndPlayOnAwakeStartsItAgain) {
  source_->clip = longClip_;
  source_->playOnAwake = true;
  source_->Play();
  Step(10);
  // Disabling stops rather than pauses: the 10 frames already played are lost, and the clip starts
  // from 0 when the source is enabled again.
  source_->SetEnabled(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();
  EXPECT_FALSE(source_->isPlaying()) << "a disabled source does not play";
  source_->SetEnabled(true);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.0f);
}

TEST_F(AudioSourceTest, ADestroyedSourceTakesItsSoundsWithIt) {
  source_->clip = longClip_;
  source_->Play();
  source_->PlayOneShot(shortClip_);
  world().Destroy(source_->gameObject());
  // The counts are read two frames after Destroy(), so the test does not promise silence within
  // the same frame.
  Step(2);
  EXPECT_EQ(audio_->CountPlaying("long"), 0);
  EXPECT_EQ(audio_->CountPlaying("short"), 0);
}

TEST_F(AudioSourceTest, AFullVoicePoolGivesUpTheOldestOneShotFirst) {
  source_->clip = longClip_;
  source_->Play();
  // The main clip holds one voice, which leaves kMaxVoices - 1 for one-shots. Of the kMaxVoices +
  // 5 requested, 6 are therefore no longer sounding. No frame runs in between, so none of them has
  // ended by itself.
  for (int i = 0; i < kMaxVoices + 5; ++i) source_->PlayOneShot(shortClip_);
  EXPECT_EQ(audio_->CountPlaying("short"), kMaxVoices - 1);
  EXPECT_EQ(audio_->CountPlaying("long"), 1) << "the main clip outlives the flood";
}

TEST_F(AudioSourceTest, AnUnknownOutputGroupIsLoggedAndMasterUsed) {
  LogCapture log;
  source_->SetOutput("Voices");
  EXPECT_EQ(source_->outputGroup(), audio_->mixer().FindGroup("Master"));
  EXPECT_TRUE(log.Contains("audio source on 'speaker': the mixer has no group 'Voices'"));
}

TEST_F(AudioSourceTest, SceneFilesNameClipsAndGroupsAndRefuseUnknownClips) {
  auto good = SceneLoader::PrepareScene("sound.json", R"({
    "scene": "S", "objects": [ { "id": "music", "components": [
      { "type": "AudioSource", "clip": "music_game_2", "loop": true, "volume": 0.5, "output": "Music",
        "playOnAwake": true } ] } ] })");
  ASSERT_TRUE(good->ok()) << (good->errors().empty() ? "" : good->errors().front());
  // No Step() follows Build(), so playOnAwake must have started the source by the time the objects
  // are handed back.
  auto* music = good->Build(world()).at(0)->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip, nullptr);
  EXPECT_EQ(music->clip->name(), "music_game_2");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->outputGroup(), audio_->mixer().FindGroup("Music"));

  auto bad = SceneLoader::PrepareScene("sound.json", R"({
    "scene": "S", "objects": [ { "id": "x", "components": [ { "type": "AudioSource", "clip": "music_game_9" } ] } ] })");
  // The unknown clip name is caught while the scene is prepared, before any object is built, and
  // the error names the offending field.
  ASSERT_FALSE(bad->ok());
  EXPECT_NE(bad->errors().front().find("clip"), std::string::npos) << bad->errors().front();
}

}  // namespace
}  // namespace pf
