/*
 * Runs the bottom bar of a level. InitPanelBot puts it in its starting state, and ButtonNextLevel
 * skips a level either directly in test mode or through a rewarded video. The video's reward
 * arrives later in SkipRewarded, which reports the skip, saves the progress and enters the next
 * level. The ad-removal button works through an event: BtnNoAds listens for Bought_No_Ads and
 * starts the purchase, and OnDestroy takes back as many registrations as were made.
 */
#include "game/ui/panel_bot.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/data/component_registry.h"
#include "game/core/event_dispatcher.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/services/analytics_manager.h"
#include "game/services/api.h"
#include "game/services/store_manager.h"
#include "game/ui/level_flow.h"

namespace pinfall {

namespace {
using Listener = EventDispatcherExtension::ActionCallback;
}  // namespace

void PanelBot::InitPanelBot() {
  if (pf::Animator* bar = animator.Get()) bar->Play(BotShow, 0.0f);
  if (pf::GameObject* noAds = ButtonNoAds.Get())
    noAds->SetActive(SaveLoadData::Data.ActiveButtonShield == 0 && !SaveLoadData::Data.IsBoughtNoAds);
}

void PanelBot::ButtonNextLevel() {
  if (LevelEndUnderWay()) return;
  PlayButtonSound(false);
  SaveLoadData& data = SaveLoadData::Data;
  if (API::Instance().Data.IsModeTest) {
    // Test mode walks through levels without touching the highest level reached.
    const std::int32_t next = data.CurrentLevel + 1;
    // If MAX_LEVEL were 50, a press on level 49 would enter 50, while a press on 50 would stay
    // there and show the notice.
    if (next <= GameConfig::MAX_LEVEL) {
      data.CurrentLevel = next;
      SaveLoadData::SaveData();
      EnterLevel(next);
    } else {
      data.CurrentLevel = GameConfig::MAX_LEVEL;
      ShowAllLevelsDone();
    }
    return;
  }
  if (!RewardedAdReady()) {
    ShowNoAdvertNotice();
    return;
  }
  ShowRewardedVideo(
      GameConfig::ADS_Rewarded_NextLevelIngame,
      [self = pf::Ref<PanelBot>(this)] {
        // The reward comes after the video, when the bar may no longer exist, so it is reached
        // through a checked reference.
        if (PanelBot* bar = self.Get()) bar->SkipRewarded();
      },
      "Button Next Level Panel Bot");
}

void PanelBot::SkipRewarded() {
  SaveLoadData& data = SaveLoadData::Data;
  // Reported before CurrentLevel changes, so both events carry the number of the level being
  // skipped.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) {
    analytics->Event_level_end(data.CurrentLevel, "Reward");
    analytics->VornEvent_Level_Complete_Reward(data.CurrentLevel);
  }
  const std::int32_t next = data.CurrentLevel + 1;
  if (next > GameConfig::MAX_LEVEL) {
    data.CurrentLevel = GameConfig::MAX_LEVEL;
    ShowAllLevelsDone();
    return;
  }
  data.CurrentLevel = next;
  // Skipping from level 3 when level 20 was already reached keeps 20.
  data.CurrentLevelMax = std::max(data.CurrentLevelMax, next);
  // Saved before EnterLevel, which may itself move the record further on if the next level has no
  // scene.
  SaveLoadData::SaveData();
  EnterLevel(next);
}

void PanelBot::BtnNoAds() {
  if (LevelEndUnderWay()) return;
  PlayButtonSound(false);
  // Listening starts before the purchase, so a purchase that completes inside BuyItem is still
  // heard.
  EventDispatcherExtension::AddListener(EventID::Bought_No_Ads, Listener::Of(*this, &PanelBot::HideNoAdsButton));
  ++noAdsListeners_;
  StoreManager::Instance().BuyItem(std::string(StoreManager::Product_No_Ads));
}

void PanelBot::HideNoAdsButton() {
  if (pf::GameObject* noAds = ButtonNoAds.Get()) noAds->SetActive(false);
}

void PanelBot::OnDestroy() {
  // Removal is repeated once for each counted press: three presses of the button lead to three
  // calls here.
  for (; noAdsListeners_ > 0; --noAdsListeners_)
    EventDispatcherExtension::RemoveListener(EventID::Bought_No_Ads, Listener::Of(*this, &PanelBot::HideNoAdsButton));
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelBot) {
  // SkipRewarded and HideNoAdsButton are left out because they are reached from code, through the
  // reward and the event, and not from a button.
  return pf::Describe<pinfall::PanelBot>("PanelBot")
      .Field("animator", &pinfall::PanelBot::animator)
      .Field("BotShow", &pinfall::PanelBot::BotShow)
      .Field("ButtonNoAds", &pinfall::PanelBot::ButtonNoAds)
      .Operation("InitPanelBot", &pinfall::PanelBot::InitPanelBot)
      .Operation("ButtonNextLevel", &pinfall::PanelBot::ButtonNextLevel)
      .Operation("BtnNoAds", &pinfall::PanelBot::BtnNoAds);
}
