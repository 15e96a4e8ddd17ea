#include "game/ui/panel_home.h"

#include <string>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/platform/web_page.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/services/store_manager.h"
#include "game/ui/level_flow.h"
#include "game/ui/panel_coin_store.h"
#include "game/ui/panel_quit_game.h"
#include "game/ui/scroll_view_test.h"
#include "game/ui/store_page.h"

namespace pinfall {

void PanelHome::ShowCoin() {
  if (pf::Text* text = TxtCoin.Get()) text->text = std::to_string(SaveLoadData::Data.Coin);
}

void PanelHome::ShowSoundIcon() {
  // The mark means "off", so it is active exactly when IsSoundOn is false.
  if (pf::GameObject* icon = IconSoundOff.Get()) icon->SetActive(!SaveLoadData::Data.IsSoundOn);
}

void PanelHome::Callback(const std::any&) { ShowCoin(); }

void PanelHome::OnEnable() {
  ShowSoundIcon();
  SoundManager& sound = SoundManager::Instance();
  sound.PlayMusic(sound.HomeMusic);
  sound.UnmuteSound();
  // This only hides the button; without the purchase it stays as it was.
  if (SaveLoadData::Data.IsBoughtNoAds)
    if (pf::GameObject* button = BtnNoAds.Get()) button->SetActive(false);
}

void PanelHome::OnStart() {
  ShowCoin();
  EventDispatcherExtension::AddListener(EventID::Coin_Change,
                                        EventDispatcher::ActionCallback::Of(*this, &PanelHome::Callback));
  SaveLoadData::SaveData();
  Hide(false);
  EnterLevel(SaveLoadData::Data.CurrentLevel);
}

void PanelHome::OnDestroy() {
  EventDispatcherExtension::RemoveListener(EventID::Coin_Change,
                                           EventDispatcher::ActionCallback::Of(*this, &PanelHome::Callback));
}

void PanelHome::ButtonPlay() {
  PlayButtonSound(false);
  Hide(false);
  EnterLevel(SaveLoadData::Data.CurrentLevel);
}

// The order matters: the flag is flipped and saved, the sound manager takes it over, and only then
// does the click play, so it follows the new setting.
void PanelHome::ButtonSound() {
  SaveLoadData::Data.IsSoundOn = !SaveLoadData::Data.IsSoundOn;
  SaveLoadData::SaveData();
  SoundManager::Instance().SettingSoundChanged();
  ShowSoundIcon();
  PlayButtonSound(false);
}

void PanelHome::ButtonRate() {
  PlayButtonSound(false);
  OpenStorePage();
  // Records that the store page was requested, whatever the player does there.
  SaveLoadData::Data.IsRated = true;
  SaveLoadData::SaveData();
}

void PanelHome::ButtonPolicy() {
  PlayButtonSound(false);
  pf::OpenWebPage(LinkPolicy, "the privacy policy");
}

void PanelHome::HideNoAdsWhenBought() {
  // Checks the saved flag rather than relying on the event alone, so the button stays if the
  // purchase is not recorded.
  if (!SaveLoadData::Data.IsBoughtNoAds) return;
  if (pf::GameObject* button = BtnNoAds.Get()) button->SetActive(false);
}

void PanelHome::ButtonNoAds() {
  PlayButtonSound(false);
  // Subscribes before the purchase starts, so a report made during BuyItem itself is not missed.
  EventDispatcherExtension::AddListener(EventID::Bought_No_Ads,
                                        EventDispatcher::ActionCallback::Of(*this, &PanelHome::HideNoAdsWhenBought));
  StoreManager::Instance().BuyItem(std::string(StoreManager::Product_No_Ads));
}

// Shared by the three buttons that open a screen over this one. Unlike ButtonPlay, it does not
// hide the home screen first.
void PanelHome::ShowOver(std::string_view popupName) {
  PlayButtonSound(false);
  if (UiManager* ui = UiManager::Instance.Get()) ui->ShowPopupNamed(popupName, {}, {}, false, true);
}

void PanelHome::ButtonPanelCoinStore() { ShowOver(PopupName<PanelCoinStore>::value); }
// By name: the character store is its own unit, and a build without its template logs
// the missing popup and stays on the home screen.
void PanelHome::ButtonPanelCharacter() { ShowOver("PanelCharacterStore"); }
void PanelHome::ButtonPanelSelectLevel() { ShowOver(PopupName<ScrollViewTest>::value); }

// Replaces the base popup's answer to the back key, so the key opens the question and does not
// itself close the home screen.
void PanelHome::OnEscapeKeyClicked() {
  if (UiManager* ui = UiManager::Instance.Get()) ui->ShowPopup<PanelQuitGame>({}, {}, false, true);
}

}  // namespace pinfall

// LinkPolicy is registered so that the template can supply the address; ButtonPolicy uses it as
// given.
PF_REGISTER_COMPONENT(pinfall::PanelHome) {
  return pf::Describe<pinfall::PanelHome>("PanelHome")
      .Inherits<pinfall::GamePopup>()
      .Field("TxtCoin", &pinfall::PanelHome::TxtCoin)
      .Field("IconSoundOff", &pinfall::PanelHome::IconSoundOff)
      .Field("BtnNoAds", &pinfall::PanelHome::BtnNoAds)
      .Field("LinkPolicy", &pinfall::PanelHome::LinkPolicy)
      .Operation("ButtonPlay", &pinfall::PanelHome::ButtonPlay)
      .Operation("ButtonRate", &pinfall::PanelHome::ButtonRate)
      .Operation("ButtonSound", &pinfall::PanelHome::ButtonSound)
      .Operation("ButtonPolicy", &pinfall::PanelHome::ButtonPolicy)
      .Operation("ButtonNoAds", &pinfall::PanelHome::ButtonNoAds)
      .Operation("ButtonPanelCoinStore", &pinfall::PanelHome::ButtonPanelCoinStore)
      .Operation("ButtonPanelCharacter", &pinfall::PanelHome::ButtonPanelCharacter)
      .Operation("ButtonPanelSelectLevel", &pinfall::PanelHome::ButtonPanelSelectLevel);
}
