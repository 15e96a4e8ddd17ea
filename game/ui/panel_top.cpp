/*
 * Drives the in-level bar from the saved data: the caption comes from CurrentLevel and the sound
 * icon from IsSoundOn. InitStartGame puts the bar into a known state, and the button operations
 * then work from there. The ways out of a level hand over to the level flow and afterwards hide
 * the tutorial hands. Replay either reloads at once or leaves the reload to an interstitial's
 * callback.
 */
#include "game/ui/panel_top.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/data/component_registry.h"
#include "engine/ui/text.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/services/api.h"
#include "game/ui/level_flow.h"
#include "game/ui/tutorial/tutorial_control_lv1.h"
#include "game/ui/tutorial/tutorial_control_lv2.h"
#include "game/ui/tutorial/tutorial_control_lv3.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

namespace {
// Replay goes through an interstitial only from this level on.
constexpr std::int32_t kFirstLevelWithReplayAds = 3;
}  // namespace

void PanelTop::OnStart() { ShowSoundIcon(); }

void PanelTop::InitStartGame() {
  // The flag and the catcher must be reset together: with a stale true here, the next
  // ButtonSetting press would play the closing state instead of the opening one.
  _showSetting = false;
  if (pf::GameObject* back = ButtonBackSetting.Get()) back->SetActive(false);
  if (pf::Animator* animator = _animator.Get()) animator->Play(TopShow, 0.0f);
  ShowSoundIcon();
  // CurrentLevel counts from 0 and the player from 1, so a stored 0 reads "Level 1".
  if (pf::Text* caption = TxtLevel.Get()) caption->text = _level + std::to_string(SaveLoadData::Data.CurrentLevel + 1);
}

void PanelTop::ButtonRePlay() {
  PlayButtonSound(false);
  GameManager* manager = GameManager::Instance.Get();
  // The comparison uses the stored number, so 3 is the level captioned "Level 4". Without a
  // manager there is no flag to consult and the level reloads directly.
  if (SaveLoadData::Data.CurrentLevel >= kFirstLevelWithReplayAds && manager != nullptr &&
      manager->ShowAdsFullReplayTop) {
    API& api = API::Instance();
    api.PositionAdsViewFull = std::string(GameConfig::ADS_View_ReplayLevel);
    // The reload reads the level when the advertisement closes, not when it was asked for.
    api.ShowFull([] {
      // The callback captures nothing, so it does not depend on this bar still existing; that
      // works because HideTutorialHands is static.
      EnterLevel(SaveLoadData::Data.CurrentLevel);
      HideTutorialHands();
    });
    return;
  }
  // A replay that skips the advertisement arms the flag, so the next one from the threshold on
  // goes through the interstitial, unless the flag is cleared elsewhere in between.
  if (manager != nullptr) manager->ShowAdsFullReplayTop = true;
  ReloadLevel();
}

void PanelTop::ReloadLevel() {
  EnterLevel(SaveLoadData::Data.CurrentLevel);
  HideTutorialHands();
}

void PanelTop::HideTutorialHands() {
  // The level goes at the end of this frame; its hand must not point at a level that is
  // no longer being played, nor over the store.
  if (TutorialControlLv1* tutorial = TutorialControlLv1::instance.Get()) tutorial->HideHand();
  if (TutorialControlLv2* tutorial = TutorialControlLv2::instance.Get()) tutorial->HideHand();
  if (TutorialControlLv3* tutorial = TutorialControlLv3::instance.Get()) tutorial->HideHand();
}

void PanelTop::ButtonHome() {
  if (LevelEndUnderWay()) return;
  PlayButtonSound(false);
  SoundManager::Instance().StopMusic();
  ReturnHome();
  HideTutorialHands();
}

void PanelTop::ButtonSound() {
  if (LevelEndUnderWay()) return;
  SaveLoadData::Data.IsSoundOn = !SaveLoadData::Data.IsSoundOn;
  SaveLoadData::SaveData();
  SoundManager::Instance().SettingSoundChanged();
  ShowSoundIcon();
  // The click comes after SettingSoundChanged, so it is played under the new setting rather than
  // the old one.
  PlayButtonSound(false);
}

void PanelTop::ButtonPanelCharacter() {
  if (LevelEndUnderWay()) return;
  // The lever lesson keeps the player in the level until it is done.
  if (const TutorialControlLv1* tutorial = TutorialControlLv1::instance.Get(); tutorial && tutorial->isShowingTutorial)
    return;
  PlayButtonSound(false);
  if (UiManager* ui = UiManager::Instance.Get()) ui->ShowPopupNamed("PanelCharacterStore", {}, {}, true, true);
  HideTutorialHands();
}

void PanelTop::ButtonSetting() {
  if (LevelEndUnderWay()) return;
  PlayButtonSound(false);
  _showSetting = !_showSetting;
  // The flag has already flipped, so it names the state being entered: the first press after a
  // reset plays TopShowPause and shows the catcher, the second plays TopHidePause and hides it.
  if (pf::Animator* animator = _animator.Get()) animator->Play(_showSetting ? TopShowPause : TopHidePause, 0.0f);
  if (pf::GameObject* back = ButtonBackSetting.Get()) back->SetActive(_showSetting);
}

void PanelTop::ShowSoundIcon() {
  if (pf::GameObject* icon = IconSoundOff.Get()) icon->SetActive(!SaveLoadData::Data.IsSoundOn);
}

}  // namespace pinfall

// _showSetting is left out of the registered fields: it is running state that InitStartGame
// resets.
PF_REGISTER_COMPONENT(pinfall::PanelTop) {
  return pf::Describe<pinfall::PanelTop>("PanelTop")
      .Field("_animator", &pinfall::PanelTop::_animator)
      .Field("TopShow", &pinfall::PanelTop::TopShow)
      .Field("TopShowPause", &pinfall::PanelTop::TopShowPause)
      .Field("TopHidePause", &pinfall::PanelTop::TopHidePause)
      .Field("TxtLevel", &pinfall::PanelTop::TxtLevel)
      .Field("IconSoundOff", &pinfall::PanelTop::IconSoundOff)
      .Field("ButtonBackSetting", &pinfall::PanelTop::ButtonBackSetting)
      .Field("_level", &pinfall::PanelTop::_level)
      .Operation("InitStartGame", &pinfall::PanelTop::InitStartGame)
      .Operation("ButtonRePlay", &pinfall::PanelTop::ButtonRePlay)
      .Operation("ButtonHome", &pinfall::PanelTop::ButtonHome)
      .Operation("ButtonSound", &pinfall::PanelTop::ButtonSound)
      .Operation("ButtonPanelCharacter", &pinfall::PanelTop::ButtonPanelCharacter)
      .Operation("ButtonSetting", &pinfall::PanelTop::ButtonSetting);
}
