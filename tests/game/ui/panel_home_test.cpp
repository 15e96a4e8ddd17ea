#include "game/ui/panel_home.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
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
  SaveLoadData::Data = SaveLoadData{};
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data.Coin, 40) << "the record was saved";
}

TEST_F(PanelHomeTest, EachShowingMarksTheSoundSwitchPlaysTheHomeMusicAndHidesBoughtNoAds) {
  SaveLoadData::Data.IsSoundOn = false;
  SaveLoadData::Data.IsBoughtNoAds = true;
  PanelHome& home = ShownAgain();
  home.BtnNoAds->SetActive(true);  // as an unbought game would show it
  ui_->ClearPopup();
  ui_->ShowPopup<PanelHome>();
  EXPECT_TRUE(home.gameObject().activeSelf()) << "later showings stay";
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
  SaveLoadData::AddCoin(100);
  EXPECT_EQ(home.TxtCoin->text, "220");
}

TEST_F(PanelHomeTest, TheSoundButtonFlipsSavesAndAppliesTheSwitch) {
  PanelHome& home = ShownAgain();
  home.ButtonSound();
  EXPECT_FALSE(SaveLoadData::Data.IsSoundOn);
  EXPECT_TRUE(home.IconSoundOff->activeSelf());
  EXPECT_EQ(SoundManager::Instance().musicAudioSource->EffectiveGain(), 0.0f);
  SaveLoadData::Data = SaveLoadData{};
  SaveLoadData::LoadData();
  EXPECT_FALSE(SaveLoadData::Data.IsSoundOn) << "saved";
}

}  // namespace
}  // namespace pinfall
