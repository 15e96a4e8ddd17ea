#include "game/ui/panel_home.h"

#include <string>

#include "engine/data/component_registry.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/ui/level_flow.h"

namespace pinfall {

void PanelHome::ShowCoin() {
  if (pf::Text* text = TxtCoin.Get()) text->text = std::to_string(SaveLoadData::Data.Coin);
}

void PanelHome::ShowSoundIcon() {
  if (pf::GameObject* icon = IconSoundOff.Get()) icon->SetActive(!SaveLoadData::Data.IsSoundOn);
}

void PanelHome::Callback(const std::any&) { ShowCoin(); }

void PanelHome::OnEnable() {
  ShowSoundIcon();
  SoundManager& sound = SoundManager::Instance();
  sound.PlayMusic(sound.HomeMusic);
  sound.UnmuteSound();
  if (SaveLoadData::Data.IsBoughtNoAds)
    if (pf::GameObject* button = BtnNoAds.Get()) button->SetActive(false);
}

void PanelHome::OnStart() {
  ShowCoin();
  EventDispatcherExtension::AddListener(EventID::Coin_Change, EventDispatcher::ActionCallback::Of(*this, &PanelHome::Callback));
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

void PanelHome::ButtonSound() {
  SaveLoadData::Data.IsSoundOn = !SaveLoadData::Data.IsSoundOn;
  SaveLoadData::SaveData();
  SoundManager::Instance().SettingSoundChanged();
  ShowSoundIcon();
  PlayButtonSound(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelHome) {
  return pf::Describe<pinfall::PanelHome>("PanelHome")
      .Inherits<pinfall::GamePopup>()
      .Field("TxtCoin", &pinfall::PanelHome::TxtCoin)
      .Field("IconSoundOff", &pinfall::PanelHome::IconSoundOff)
      .Field("BtnNoAds", &pinfall::PanelHome::BtnNoAds)
      .Operation("ButtonPlay", &pinfall::PanelHome::ButtonPlay)
      .Operation("ButtonSound", &pinfall::PanelHome::ButtonSound);
}
