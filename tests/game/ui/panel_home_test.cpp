/*
 * Checks the home screen in two settings: the popup on its own, with its methods called directly,
 * and the full interface, with its buttons tapped. The first showing behaves unlike later ones: it
 * saves the record, heads into the level and hides itself. Both fixtures therefore get that run
 * out of the way before handing out the popup. Tests of saving replace the live record with a
 * default one and load it again, so that a value which survives must come from storage.
 */
#include "game/ui/panel_home.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/services/store_manager.h"
#include "tests/game/ui/level_loop_test_support.h"
#include "tests/game/ui/popup_test_support.h"

namespace pinfall {
namespace {

// The home popup as seen after a Home button: its first run (into the level) is over.
class PanelHomeTest : public test::PopupTest {
 protected:
  PanelHome& ShownAgain() {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);  // no level scene here: the first run logs that
    ui_->ShowPopup<PanelHome>();
    Step(2);
    // The first run is finished and cleared before the popup is shown again, so the caller gets a
    // showing that stays. Errors are logged again from here on, so that only the expected message
    // is kept quiet.
    ui_->ClearPopup();
    pf::Log::SetStderrLevel(pf::LogLevel::Error);
    PanelHome* home = ui_->ShowPopup<PanelHome>();
    Step();
    return *home;
  }
};

TEST_F(PanelHomeTest, TheFirstRunSavesAndHidesAtOnce) {
  SaveLoadData::Data.Coin = 40;
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  PanelHome* home = ui_->ShowPopup<PanelHome>();
  Step();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  EXPECT_FALSE(home->gameObject().activeSelf());
  // A default record replaces the live one before loading, so the 40 coins can only come from what
  // the first run saved.
  SaveLoadData::Data = SaveLoadData{};
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data.Coin, 40) << "the record was saved";
}

TEST_F(PanelHomeTest, EachShowingMarksTheSoundSwitchPlaysTheHomeMusicAndHidesBoughtNoAds) {
  SaveLoadData::Data.IsSoundOn = false;
  SaveLoadData::Data.IsBoughtNoAds = true;
  PanelHome& home = ShownAgain();
  // The button is forced on so that the next showing has something to hide; otherwise the check
  // could pass on a state left over from the showing before.
  home.BtnNoAds->SetActive(true);  // as an unbought game would show it
  ui_->ClearPopup();
  ui_->ShowPopup<PanelHome>();
  EXPECT_TRUE(home.gameObject().activeSelf()) << "later showings stay";
  // The switch is off in the record, so the mark is shown, yet the home music is still started:
  // being muted and being stopped are separate things.
  EXPECT_TRUE(home.IconSoundOff->activeSelf());
  EXPECT_FALSE(home.BtnNoAds->activeSelf());
  SoundManager& sound = SoundManager::Instance();
  EXPECT_EQ(sound.musicAudioSource->clip, sound.HomeMusic);
  EXPECT_TRUE(sound.musicAudioSource->isPlaying());
}

TEST_F(PanelHomeTest, TheCoinCountFollowsCoinChanges) {
  SaveLoadData::Data.Coin = 120;
  PanelHome& home = ShownAgain();
  EXPECT_EQ(home.TxtCoin->text, "120");
  // The count goes from 120 to 220 without a step or a new showing, so it follows the change
  // itself.
  SaveLoadData::AddCoin(100);
  EXPECT_EQ(home.TxtCoin->text, "220");
}

TEST_F(PanelHomeTest, TheSoundButtonFlipsSavesAndAppliesTheSwitch) {
  PanelHome& home = ShownAgain();
  home.ButtonSound();
  EXPECT_FALSE(SaveLoadData::Data.IsSoundOn);
  EXPECT_TRUE(home.IconSoundOff->activeSelf());
  // The switch works on the gain: the music source is silenced, whatever it is playing.
  EXPECT_EQ(SoundManager::Instance().musicAudioSource->EffectiveGain(), 0.0f);
  // The default record has the sound on, so reading it as off after the reload proves that the
  // button saved it.
  SaveLoadData::Data = SaveLoadData{};
  SaveLoadData::LoadData();
  EXPECT_FALSE(SaveLoadData::Data.IsSoundOn) << "saved";
}

}  // namespace
}  // namespace pinfall

namespace pinfall {
namespace {

// The shipped home screen's buttons, tapped where they stand, after the first run.
class PanelHomeButtonsTest : public test::LevelLoopTest {
 protected:
  // No clearing is needed between the two showings, as the first run hides the popup by itself.
  // The longer wait at the end lets the screen finish opening, since these tests tap the buttons
  // at their place on the screen.
  PanelHome& Home() {
    PanelHome* home = ui_->ShowPopup<PanelHome>();
    pf::Log::SetStderrLevel(pf::LogLevel::Off);  // its first run looks for a level scene
    Step(2);
    pf::Log::SetStderrLevel(pf::LogLevel::Error);
    ui_->ShowPopup<PanelHome>();
    Step(30);
    return *home;
  }
};

TEST_F(PanelHomeButtonsTest, TheStoreAndLevelButtonsOpenTheirPopupsOverTheHomeScreen) {
  // The level button's popup goes by the name "ScrollViewTest", so that name is the one to look
  // for. Both popups are cleared at the end of a round, which lets the next round start from a
  // fresh home screen.
  for (const auto& [button, popup] :
       {std::pair{"ButtonPanelCoinStore", "PanelCoinStore"}, std::pair{"ButtonPanelSelectLevel", "ScrollViewTest"}}) {
    PanelHome& home = Home();
    StopAllSound();
    TapChild(home.gameObject(), button);
    EXPECT_TRUE(ClickHeard()) << button;
    EXPECT_TRUE(Showing(popup)) << button;
    EXPECT_TRUE(home.gameObject().activeSelf()) << button << ": the home screen stays beneath";
    EXPECT_TRUE(ui_->SuperImage()->gameObject().activeSelf()) << button << ": with the dimmer";
    ui_->ClearPopup();
  }
}

TEST_F(PanelHomeButtonsTest, TheCharacterButtonAsksForTheCharacterStoreByName) {
  PanelHome& home = Home();
  pf::Log::SetStderrLevel(pf::LogLevel::Off);  // a build without that store logs its absence
  TapChild(home.gameObject(), "ButtonPanelCharacter");
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  // The expected result depends on whether the store is registered: with it the popup must show,
  // without it the tap must do nothing but log. The home screen stays in both cases.
  const bool storeExists = ui_->gamePopups.contains("PanelCharacterStore");
  EXPECT_EQ(Showing("PanelCharacterStore"), storeExists);
  EXPECT_TRUE(home.gameObject().activeSelf());
}

TEST_F(PanelHomeButtonsTest, RateOpensTheStorePageAndMarksTheGameRated) {
  PanelHome& home = Home();
  // Opening a page leaves a line "open" with the address in the log, which is how the test sees
  // the request.
  pf::LogCapture log;
  TapChild(home.gameObject(), "ButtonRate");
  EXPECT_TRUE(log.Contains("open " + GameConfig::StorePageAddress()));
  EXPECT_TRUE(Saved().IsRated);
}

TEST_F(PanelHomeButtonsTest, PolicyOpensOnlyAWebAddress) {
  PanelHome& home = Home();
  {
    pf::LogCapture log;
    TapChild(home.gameObject(), "ButtonPolicy");
    EXPECT_TRUE(log.Contains("open " + home.LinkPolicy));
  }
  // A link that is no web address must not be opened at all, so the captured log may hold no such
  // "open" line. The method is called directly because the tap itself was covered above.
  home.LinkPolicy = "file:///etc/passwd";
  pf::LogCapture log;
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  home.ButtonPolicy();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  EXPECT_FALSE(log.Contains("open file:"));
}

TEST_F(PanelHomeButtonsTest, NoAdsStaysUntilTheRemovalIsBoughtThenGoes) {
  // Starts the purchase service and waits until it is ready, so that the later tap can buy at
  // once.
  StoreManager::Instance().GetPrice("remove_ads");
  StepSeconds(0.6);
  PanelHome& home = Home();
  ASSERT_TRUE(home.BtnNoAds->activeSelf()) << "shown while the ads are not removed";
  TapChild(home.gameObject(), "BtnNoAds");
  EXPECT_TRUE(home.BtnNoAds->activeSelf()) << "not before the purchase arrives";
  // The purchase arrives about half a second after the tap. Until then the button stays, so a
  // purchase that does not go through would not lose it.
  StepSeconds(0.6);
  EXPECT_TRUE(SaveLoadData::Data.IsBoughtNoAds);
  EXPECT_FALSE(home.BtnNoAds->activeSelf());
}

TEST_F(PanelHomeButtonsTest, PlayClosesTheHomeScreenAndEntersTheCurrentLevel) {
  // The scene for level 4 has to exist before Play is tapped, because the button loads the level
  // named in the record.
  AddLevels({4});
  SaveLoadData::Data.CurrentLevel = 4;
  PanelHome& home = Home();
  TapChild(home.gameObject(), "ButtonPlay");
  Step();
  EXPECT_FALSE(home.gameObject().activeSelf());
  EXPECT_EQ(SceneName(), "Level 4");
}

}  // namespace
}  // namespace pinfall
