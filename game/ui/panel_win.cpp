#include "game/ui/panel_win.h"

#include <algorithm>
#include <string>

#include "engine/data/component_registry.h"
#include "engine/time/engine.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/services/api.h"
#include "game/services/level_up_events.h"
#include "game/services/store_manager.h"
#include "game/ui/level_flow.h"

namespace pinfall {

namespace {
using Listener = EventDispatcherExtension::ActionCallback;

// From this level on, Next goes through an interstitial.
constexpr std::int32_t kFirstLevelWithNextAds = 3;
// Out of 100 draws, this many offer the extra coins rather than the ad removal.
constexpr int kExtraCoinsOfferShare = 90;
// The count-up runs through this many coins: those of one win, or of one extra-coins reward.
constexpr std::int32_t kCountedCoins = 100;

std::string CoinText(std::int32_t coins) { return "$ " + std::to_string(coins); }
}  // namespace

void PanelWin::OnCreate() {
  GamePopup::OnCreate();
  ShowPrice();
}

void PanelWin::OnStart() { ShowPrice(); }

void PanelWin::ShowPrice() {
  const std::string price = StoreManager::Instance().GetPrice(std::string(StoreManager::Product_No_Ads));
  // An empty price means there is nothing to show yet, so the label keeps its text. OnCreate and
  // OnStart both ask, which gives the store a second chance to have the price.
  if (price.empty()) return;
  if (pf::Text* label = TxtPriceNoAds.Get()) label->text = price;
}

void PanelWin::OnEnable() {
  leaving_ = false;
  StopEffectsAndMusic();
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.PopupWin, 1.0f, true);
  // The win has already advanced the level, so this is the number the player just won.
  if (pf::Text* label = TxtLevel.Get()) label->text = std::to_string(SaveLoadData::Data.CurrentLevel);
  StartCountUp();
  ChooseOffer();
}

void PanelWin::ChooseOffer() {
  const int draw = engine().random().Range(0, 100);
  // A draw of 89 offers the coins and 90 the ad removal; once the removal is bought, the coins are
  // offered whatever the draw.
  const bool offerCoins = draw < kExtraCoinsOfferShare || SaveLoadData::Data.IsBoughtNoAds;
  if (pf::GameObject* coins = ButtonX2Coin.Get()) coins->SetActive(offerCoins);
  if (pf::GameObject* noAds = ButtonNoAds.Get()) noAds->SetActive(!offerCoins);
}

void PanelWin::StartCountUp() {
  // The previous count-up may still be running, and two routines would write different numbers to
  // the same label.
  StopRoutine(countUp_);
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.ScoreWin, 1.0f, true);
  countUp_ = StartRoutine(CountUp());
}

pf::Routine PanelWin::CountUp() {
  // The total before the 100 coins shows at once, so the last showing's total never does.
  // A total below 100 (coins spent meanwhile) counts from 0, never from a negative sum.
  std::int32_t shown = std::max(0, SaveLoadData::Data.Coin - kCountedCoins);
  if (pf::Text* label = TxtCoin.Get()) label->text = CoinText(shown);
  // The total is read again at each step. With 250 coins the label starts at "$ 150" and takes 100
  // steps of 0.016 s, so at least 1.6 s, to reach "$ 250".
  while (shown < SaveLoadData::Data.Coin) {
    co_await pf::Wait(kCountStepSeconds);
    ++shown;
    if (pf::Text* label = TxtCoin.Get()) label->text = CoinText(shown);
  }
}

void PanelWin::ButtonWatchAds() {
  PlayButtonSound(true);
  if (!RewardedAdReady()) {
    ShowNoAdvertNotice();
    return;
  }
  ShowRewardedVideo(
      GameConfig::ADS_Rewarded_ClamCoinComplete,
      [self = pf::Ref<PanelWin>(this)] {
        if (PanelWin* panel = self.Get()) panel->GrantExtraCoins();
      },
      "Panel Win");
}

void PanelWin::GrantExtraCoins() {
  // The button hides with the first reward, so a reward arriving after it (a second
  // press before the first advertisement ended) gives nothing more.
  pf::GameObject* coins = ButtonX2Coin.Get();
  if (coins == nullptr || !coins->activeSelf()) return;
  coins->SetActive(false);
  if (pf::GameObject* noAds = ButtonNoAds.Get()) noAds->SetActive(!SaveLoadData::Data.IsBoughtNoAds);
  // The coins are added before the save and before the count-up, which starts 100 below the new
  // total: 250 becomes 350 and the label runs from 250.
  SaveLoadData::AddCoin(kExtraCoins);
  SaveLoadData::SaveData();
  // A hidden panel needs no count-up now, since OnEnable starts one at the next showing.
  if (isActiveAndEnabled()) StartCountUp();
}

void PanelWin::BtnNoAds() {
  PlayButtonSound(true);
  StoreManager::Instance().BuyItem(std::string(StoreManager::Product_No_Ads));
  EventDispatcherExtension::AddListener(EventID::Bought_No_Ads, Listener::Of(*this, &PanelWin::HideNoAdsButton));
  // Each press adds another listener, so the number is kept for OnDestroy to remove as many as
  // were added.
  ++noAdsListeners_;
}

void PanelWin::HideNoAdsButton() {
  if (pf::GameObject* noAds = ButtonNoAds.Get()) noAds->SetActive(false);
}

void PanelWin::ButtonNextLevel() {
  if (leaving_) return;
  leaving_ = true;
  SendLevelUpEvents();
  StopEffectsAndMusic();
  PlayButtonSound(true);
  if (SaveLoadData::Data.CurrentLevel >= GameConfig::MAX_LEVEL) {
    DefaultClosePopup();
    if (UiManager* ui = UiManager::Instance.Get()) ui->ClearPopup();
    ShowAllLevelsDone();
    return;
  }
  auto closeAndGoOn = [self = pf::Ref<PanelWin>(this)] {
    if (PanelWin* panel = self.Get()) CloseAndEnterCurrentLevel(*panel);
  };
  if (SaveLoadData::Data.CurrentLevel < kFirstLevelWithNextAds) {
    closeAndGoOn();
    return;
  }
  API& api = API::Instance();
  api.PositionAdsViewFull = std::string(GameConfig::ADS_View_LevelCompleted);
  api.ShowFull(closeAndGoOn);
}

void PanelWin::ButtonHome() {
  if (leaving_) return;
  leaving_ = true;
  HomeFromLevelEnd(*this);
}

void PanelWin::ButtonShare() { ShareFromLevelEnd(); }

void PanelWin::ButtonRate() { RateFromLevelEnd(); }

void PanelWin::OnDestroy() {
  // Listeners left behind would still point at this destroyed panel when the purchase event is
  // sent.
  for (; noAdsListeners_ > 0; --noAdsListeners_)
    EventDispatcherExtension::RemoveListener(EventID::Bought_No_Ads, Listener::Of(*this, &PanelWin::HideNoAdsButton));
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelWin) {
  return pf::Describe<pinfall::PanelWin>("PanelWin")
      .Inherits<pinfall::GamePopup>()
      .Field("TxtCoin", &pinfall::PanelWin::TxtCoin)
      .Field("TxtLevel", &pinfall::PanelWin::TxtLevel)
      .Field("TxtPriceNoAds", &pinfall::PanelWin::TxtPriceNoAds)
      .Field("ButtonX2Coin", &pinfall::PanelWin::ButtonX2Coin)
      .Field("ButtonNoAds", &pinfall::PanelWin::ButtonNoAds)
      .Operation("ButtonWatchAds", &pinfall::PanelWin::ButtonWatchAds)
      .Operation("BtnNoAds", &pinfall::PanelWin::BtnNoAds)
      .Operation("ButtonNextLevel", &pinfall::PanelWin::ButtonNextLevel)
      .Operation("ButtonHome", &pinfall::PanelWin::ButtonHome)
      .Operation("ButtonShare", &pinfall::PanelWin::ButtonShare)
      .Operation("ButtonRate", &pinfall::PanelWin::ButtonRate);
}
