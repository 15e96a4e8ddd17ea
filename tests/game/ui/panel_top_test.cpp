/*
 * Checks the bar above a running level: its caption, settings toggle, sound switch, home and
 * replay buttons, and which of them still work once the hero is dead or has won. Tests load a
 * level with PlayLevel, tap a button or call the panel directly, then read the scene name, save
 * data, sounds or popup stack. A replay keeps the scene name, so a reload is recognised by a held
 * reference to the level's Marker object going empty. GameManager's ShowAdsFullReplayTop carries
 * state from one replay to the next and decides, together with the level, whether an interstitial
 * comes first.
 */
#include "game/ui/panel_top.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ref.h"
#include "game/hero/hero_state.h"
#include "tests/game/ui/level_loop_test_support.h"

namespace pinfall {
namespace {

class PanelTopTest : public test::LevelLoopTest {
 protected:
  // The returned Ref turns false once its object is destroyed, so a copy taken before a replay
  // tells whether the level was really reloaded, even though the new level has a Marker of its
  // own.
  pf::Ref<pf::GameObject> Marker() { return pf::Ref<pf::GameObject>(world().Find("Marker")); }
  void SetReplayAds(bool value) { GameManager::Instance->ShowAdsFullReplayTop = value; }
  bool ReplayAds() { return GameManager::Instance->ShowAdsFullReplayTop; }
};

TEST_F(PanelTopTest, TheCaptionShowsTheLevelAsThePlayerCountsIt) {
  PlayLevel(0);
  EXPECT_EQ(TextOf(Child(TopBar(), "TxtLevel")), "LEVEL 1") << "the scene of level 0 is the player's level 1";
  // The caption is the level index plus one, so index 41 reads 42.
  PlayLevel(41);
  EXPECT_EQ(TextOf(Child(TopBar(), "TxtLevel")), "LEVEL 42");
}

TEST_F(PanelTopTest, EnteringALevelClosesTheSettingsAndShowsTheSoundIconAsSet) {
  PlayLevel(1);
  ui_->PanelTop->ButtonSetting();
  ASSERT_TRUE(ui_->PanelTop->_showSetting);
  ASSERT_TRUE(ui_->PanelTop->ButtonBackSetting->activeSelf());
  // Changed in the data and not through the button, so the icon can only be right if entering
  // level 2 refreshes it.
  SaveLoadData::Data.IsSoundOn = false;
  PlayLevel(2);
  EXPECT_FALSE(ui_->PanelTop->_showSetting);
  EXPECT_FALSE(ui_->PanelTop->ButtonBackSetting->activeSelf());
  EXPECT_TRUE(ui_->PanelTop->IconSoundOff->activeSelf());
}

// One replay press: the level, the flag beforehand, and whether the reload is expected to wait for
// an interstitial. The name becomes the test's suffix.
struct ReplayCase {
  const char* name;
  int level;
  bool adsOnReplay;  // GameManager's ShowAdsFullReplayTop before the press
  bool throughAd;
};

class PanelTopReplay : public PanelTopTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(PanelTopReplay, ReloadsTheLevelAtOnceOrWhenTheInterstitialIsDisplayed) {
  const ReplayCase& c = GetParam();
  SetReplayAds(c.adsOnReplay);
  // An ad is ready in each case, so a count of zero comes from the replay rule and not from a lack
  // of ads.
  InterstitialReady();
  PlayLevel(c.level);
  const pf::Ref<pf::GameObject> before = Marker();
  TapChild(TopBar(), "ButtonRePlay");
  EXPECT_EQ(InterstitialsShown(), c.throughAd ? 1u : 0u);
  // On the ad path the old Marker must survive the tap; the reload follows only after the ad has
  // been displayed and closed and a frame has run.
  if (c.throughAd) {
    EXPECT_TRUE(before) << "the level waits for the interstitial";
    EXPECT_EQ(API::Instance().PositionAdsViewFull, "ADS_View_ReplayLevel");
    InterstitialDisplayedAndClosed();
    Step();
  }
  EXPECT_FALSE(before) << "the level was loaded again";
  EXPECT_EQ(SceneName(), GameConfig::LevelSceneName(c.level));
  EXPECT_TRUE(Marker());
  // The flag is set after a replay whichever path was taken: the unarmed case goes from false to
  // true, the others keep true.
  EXPECT_TRUE(ReplayAds());
}

// Levels 0 and 2 are armed and still show no ad, while the two level 3 cases differ only in the
// flag, which pins down both halves of the rule.
INSTANTIATE_TEST_SUITE_P(Cases, PanelTopReplay,
                         ::testing::Values(ReplayCase{"Level0NeverShowsAnAd", 0, true, false},
                                           ReplayCase{"Level2NeverShowsAnAd", 2, true, false},
                                           ReplayCase{"Level3ShowsAnAdOnceArmed", 3, true, true},
                                           ReplayCase{"Level3UnarmedReloadsAtOnce", 3, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Follows the flag over two presses instead of setting it by hand: the first replay finds it
// false, reloads and arms it, so the second one shows the ad and the count goes from 0 to 1.
TEST_F(PanelTopTest, OnLevel3TheFirstReplayOfTheRunReloadsAtOnceAndTheNextGoesThroughShowFull) {
  EXPECT_FALSE(ReplayAds()) << "a new run starts unarmed";
  InterstitialReady();
  PlayLevel(3);
  TapChild(TopBar(), "ButtonRePlay");
  EXPECT_EQ(InterstitialsShown(), 0u);
  EXPECT_EQ(SceneName(), "Level 3");
  TapChild(TopBar(), "ButtonRePlay");
  EXPECT_EQ(InterstitialsShown(), 1u);
}

TEST_F(PanelTopTest, ReplayingNeverTouchesTheSaveRecord) {
  PlayLevel(2);
  // The raw stored text is compared, so a change to whichever field of the record would show.
  const std::string before = engine().prefs().GetString(GameConfig::FILE_SAVE_NAME);
  TapChild(TopBar(), "ButtonRePlay");
  EXPECT_EQ(engine().prefs().GetString(GameConfig::FILE_SAVE_NAME), before);
}

TEST_F(PanelTopTest, TheSoundButtonFlipsTheSwitchSavesItAndShowsTheIcon) {
  PlayLevel(1);
  ASSERT_TRUE(SaveLoadData::Data.IsSoundOn);
  // The switch flips before the click is played: turning the sound off silences its own click, and
  // turning it on makes the click audible.
  TapChild(TopBar(), "ButtonSound");
  EXPECT_FALSE(SaveLoadData::Data.IsSoundOn);
  EXPECT_FALSE(Saved().IsSoundOn);
  EXPECT_TRUE(ui_->PanelTop->IconSoundOff->activeSelf());
  EXPECT_FALSE(ClickHeard()) << "the click is not heard once the sound is off";
  TapChild(TopBar(), "ButtonSound");
  EXPECT_TRUE(SaveLoadData::Data.IsSoundOn);
  EXPECT_TRUE(Saved().IsSoundOn);
  EXPECT_FALSE(ui_->PanelTop->IconSoundOff->activeSelf());
  EXPECT_TRUE(ClickHeard());
}

TEST_F(PanelTopTest, HomeStopsTheMusicAndGoesToTheLoadingScene) {
  PlayLevel(4);
  SoundManager& sound = SoundManager::Instance();
  // Music is started by hand so that there is something for the home button to stop.
  sound.PlayMusic(sound.GameMusic1);
  TapChild(TopBar(), "ButtonHome");
  EXPECT_EQ(SceneName(), "LoadingGame");
  EXPECT_FALSE(sound.musicAudioSource->isPlaying());
}

TEST_F(PanelTopTest, TheSettingsToggleOpensAndClosesWithItsCatcher) {
  PlayLevel(1);
  PanelTop& top = *ui_->PanelTop;
  // Opened by a direct call but closed by tapping the catcher, which is active only while the
  // settings are open.
  top.ButtonSetting();
  EXPECT_TRUE(top._showSetting);
  EXPECT_TRUE(top.ButtonBackSetting->activeSelf());
  TapChild(TopBar(), "ButtonBackSetting");
  EXPECT_FALSE(top._showSetting);
  EXPECT_FALSE(top.ButtonBackSetting->activeSelf());
}

// The two ways a level can be over, both of which block the bar's buttons apart from replay.
enum class LevelEnd { Dead, Winning };

class PanelTopBlocked : public PanelTopTest, public ::testing::WithParamInterface<LevelEnd> {
 protected:
  // Brings level 3 to the end the parameter names. A trap kill counts as dead at once, while the
  // Happy state is given 0.7 seconds before IsWin is checked. The sounds are stopped last, so that
  // a later ClickHeard() reports only what the test's own presses caused.
  void EndTheLevel() {
    PlayLevel(3, /*withHero=*/true);
    HeroController* hero = HeroController::Instance.Get();
    ASSERT_NE(hero, nullptr);
    if (GetParam() == LevelEnd::Dead) {
      hero->KillByTrap();
      ASSERT_TRUE(hero->IsDie());
    } else {
      hero->ChangeState(HeroState::Happy);
      StepSeconds(0.7);
      ASSERT_TRUE(hero->IsWin());
    }
    StopAllSound();
  }
};

TEST_P(PanelTopBlocked, HomeSoundSettingsAndStoreDoNothingNotEvenAClick) {
  EndTheLevel();
  PanelTop& top = *ui_->PanelTop;
  TapChild(TopBar(), "ButtonHome");
  TapChild(TopBar(), "ButtonSound");
  top.ButtonSetting();
  top.ButtonPanelCharacter();
  // Gives a scene change or popup started by one of the four calls a frame to show up before the
  // checks.
  Step();
  EXPECT_EQ(SceneName(), "Level 3");
  EXPECT_TRUE(SaveLoadData::Data.IsSoundOn);
  EXPECT_FALSE(top._showSetting);
  EXPECT_FALSE(top.ButtonBackSetting->activeSelf());
  EXPECT_EQ(GamePopup::Top(), nullptr);
  EXPECT_FALSE(ClickHeard());
}

TEST_P(PanelTopBlocked, ReplayStillReloadsTheLevel) {
  EndTheLevel();
  const pf::Ref<pf::GameObject> before = Marker();
  TapChild(TopBar(), "ButtonRePlay");
  EXPECT_FALSE(before);
  // The hero is looked up again through Instance, because the one from EndTheLevel went with the
  // old scene; the new one must be neither dead nor winning.
  ASSERT_NE(HeroController::Instance.Get(), nullptr);
  EXPECT_FALSE(HeroController::Instance->IsDie());
  EXPECT_FALSE(HeroController::Instance->IsWin());
}

INSTANTIATE_TEST_SUITE_P(States, PanelTopBlocked, ::testing::Values(LevelEnd::Dead, LevelEnd::Winning),
                         [](const auto& param) { return param.param == LevelEnd::Dead ? "Dead" : "Winning"; });

}  // namespace
}  // namespace pinfall
