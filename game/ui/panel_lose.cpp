/*
 * Fills the lose popup at each showing and runs its ways out: replay, rewarded skip and home.
 * OnEnable clears leaving_ and the exit that is taken sets it, so the first one wins until the
 * next showing. The skip has two halves: ButtonNextLevel asks for the advertisement, and
 * SkipRewarded, run from its callback, moves the saved level on.
 */
#include "game/ui/panel_lose.h"

#include <string>

#include "engine/data/component_registry.h"
#include "engine/ui/text.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/services/api.h"
#include "game/services/level_up_events.h"
#include "game/ui/level_flow.h"

namespace pinfall {

namespace {
// From this level on, Replay goes through an interstitial.
constexpr std::int32_t kFirstLevelWithReplayAds = 3;
}  // namespace

void PanelLose::OnEnable() {
  leaving_ = false;
  const SaveLoadData& data = SaveLoadData::Data;
  // CurrentLevel counts from 0, so a stored 4 shows as 5.
  if (pf::Text* label = TxtLevel.Get()) label->text = std::to_string(data.CurrentLevel + 1);
  if (pf::Text* label = TxtCoin.Get()) label->text = _coin + std::to_string(data.Coin);
  StopEffectsAndMusic();
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.PopupLose, 1.0f, true);
  if (pf::GameObject* frame = BoderCoin.Get()) frame->SetActive(true);
}

void PanelLose::ButtonRePlay() {
  if (leaving_) return;
  leaving_ = true;
  PlayButtonSound(true);
  // Tests the stored level, not the shown one: 2 (shown as 3) replays at once, 3 (shown as 4) goes
  // through the interstitial.
  if (SaveLoadData::Data.CurrentLevel < kFirstLevelWithReplayAds) {
    CloseAndEnterCurrentLevel(*this);
    return;
  }
  API& api = API::Instance();
  api.PositionAdsViewFull = std::string(GameConfig::ADS_View_LevelFailed);
  // The panel may be gone when the callback runs; the Ref then yields null and nothing happens.
  api.ShowFull([self = pf::Ref<PanelLose>(this)] {
    if (PanelLose* panel = self.Get()) CloseAndEnterCurrentLevel(*panel);
  });
}

// Does not set leaving_, so the other buttons keep working until a reward arrives.
void PanelLose::ButtonNextLevel() {
  if (leaving_) return;
  StopEffectsAndMusic();
  PlayButtonSound(true);
  if (!RewardedAdReady()) {
    ShowNoAdvertNotice();
    return;
  }
  ShowRewardedVideo(
      GameConfig::ADS_Rewarded_NextLevelFailed,
      [self = pf::Ref<PanelLose>(this)] {
        if (PanelLose* panel = self.Get()) panel->SkipRewarded();
      },
      "Panel Lose");
}

// Tests leaving_ again, since Replay, Home or an earlier reward may have been taken while the
// advertisement ran.
void PanelLose::SkipRewarded() {
  if (leaving_) return;
  SaveLoadData& data = SaveLoadData::Data;
  const std::int32_t next = data.CurrentLevel + 1;
  // MAX_LEVEL itself can still be entered; only a step past it brings the notice, and leaving_
  // stays false so that Home still works.
  if (next > GameConfig::MAX_LEVEL) {
    data.CurrentLevel = GameConfig::MAX_LEVEL;
    ShowAllLevelsDone();
    return;
  }
  leaving_ = true;
  // Unlike the bottom bar's skip, this one does not raise the highest level reached.
  data.CurrentLevel = next;
  SendLevelUpEvents();
  SaveLoadData::SaveData();
  CloseAndEnterCurrentLevel(*this);
}

void PanelLose::ButtonHome() {
  if (leaving_) return;
  leaving_ = true;
  HomeFromLevelEnd(*this);
}

void PanelLose::ButtonShare() { ShareFromLevelEnd(); }

void PanelLose::ButtonRate() { RateFromLevelEnd(); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelLose) {
  return pf::Describe<pinfall::PanelLose>("PanelLose")
      .Inherits<pinfall::GamePopup>()
      .Field("TxtLevel", &pinfall::PanelLose::TxtLevel)
      .Field("TxtCoin", &pinfall::PanelLose::TxtCoin)
      .Field("BoderCoin", &pinfall::PanelLose::BoderCoin)
      .Field("_coin", &pinfall::PanelLose::_coin)
      .Operation("ButtonRePlay", &pinfall::PanelLose::ButtonRePlay)
      .Operation("ButtonNextLevel", &pinfall::PanelLose::ButtonNextLevel)
      .Operation("ButtonHome", &pinfall::PanelLose::ButtonHome)
      .Operation("ButtonShare", &pinfall::PanelLose::ButtonShare)
      .Operation("ButtonRate", &pinfall::PanelLose::ButtonRate);
}
