#include "game/ui/panel_character_store_info.h"

#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "engine/data/component_registry.h"
#include "engine/ui/text.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/ui/character_skin_data.h"
#include "game/ui/level_flow.h"
#include "game/ui/skin_status.h"

namespace pinfall {

void PanelCharacterStoreInfo::OnEnable() {
  SoundManager::Instance().StopSound();
  // ButtonWatchAds turns this notice on and no other step here turns it off, so each showing
  // starts by hiding it.
  if (pf::GameObject* notice = NotInternet.Get()) notice->SetActive(false);
}

void PanelCharacterStoreInfo::InitDataPanelCharater(int IdSkinAds) {
  if (pf::GameObject* ads = AdsActive.Get()) ads->SetActive(true);
  // Unlock leaves the select face on. If it stayed on for a new offer, the first press would
  // select the skin without an advertisement.
  if (pf::GameObject* select = BtnSelect.Get()) select->SetActive(false);
  _idSkinChar = ClampSkinIndex(IdSkinAds);
  DressPreview();
  if (pf::SkeletonGraphic* preview = previewSelect.Get()) preview->SetAnimation(0, Idle, true);
  ShowCount();
}

void PanelCharacterStoreInfo::ButtonWatchAds() {
  PlayButtonSound(true);
  const pf::GameObject* select = BtnSelect.Get();
  if (select && select->activeSelf()) {
    if (PlayerData* entry = SkinEntry(_idSkinChar)) entry->StatusSkin = 1;
    SaveLoadData::Data.IdSkinCharacter = _idSkinChar;
    SaveLoadData::SaveData();
    GoToWinPanel();
    return;
  }
  if (!RewardedAdReady()) {
    if (pf::GameObject* notice = NotInternet.Get()) notice->SetActive(true);
    return;
  }
  pf::Ref<PanelCharacterStoreInfo> self(this);
  const int id = _idSkinChar;
  ShowRewardedVideo(
      GameConfig::ADS_Rewarded_BuySkinCharacterStore,
      [self, id] {
        if (PanelCharacterStoreInfo* offer = self.Get()) offer->Rewarded(id);
      },
      "Character Store info");
}

void PanelCharacterStoreInfo::Rewarded(int idSkin) {
  PlayerData* entry = SkinEntry(idSkin);
  // A reward reported again after the unlock must not count the skin a second time.
  if (!entry || entry->StatusSkin >= 0) return;
  // With a price of 3 and a count of 2, the count becomes 3, is saved, the label reads "3/3" and
  // Unlock runs. Saving comes first so that progress below the price is kept too.
  entry->CountWatchAds += 1;
  SaveLoadData::SaveData();
  ShowCount();
  if (entry->CountWatchAds >= SkinCatalogueRow(idSkin).price) Unlock();
}

void PanelCharacterStoreInfo::Unlock() {
  if (pf::GameObject* ads = AdsActive.Get()) ads->SetActive(false);
  if (pf::GameObject* select = BtnSelect.Get()) select->SetActive(true);
  DressPreview();
  SaveLoadData::Data.CountSkin += 1;
  // Leaving the negative range is what makes Rewarded ignore further reports, so CountSkin rises
  // once per skin.
  if (PlayerData* entry = SkinEntry(_idSkinChar)) entry->StatusSkin = 0;
  SaveLoadData::SaveData();
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.ActiveSkin, 1.0f, true);
  if (pf::SkeletonGraphic* preview = previewSelect.Get()) {
    preview->SetAnimation(0, Happy, false);
    // Queued behind Happy on the same track, so the preview returns to looping Idle.
    preview->AddAnimation(0, Idle, true, 0);
  }
}

void PanelCharacterStoreInfo::ButtonNoThank() {
  PlayButtonSound(true);
  GoToWinPanel();
}

void PanelCharacterStoreInfo::GoToWinPanel() {
  DefaultClosePopup();
  UiManager* ui = UiManager::Instance.Get();
  if (!ui) return;
  ui->ClearPopup();
  ui->ShowPopupNamed("PanelWin", {}, {}, true, true);
}

void PanelCharacterStoreInfo::DressPreview() {
  pf::SkeletonGraphic* preview = previewSelect.Get();
  if (!preview) return;
  if (static_cast<std::size_t>(_idSkinChar) < skins.size())
    preview->SetSkin(skins[static_cast<std::size_t>(_idSkinChar)]);
  preview->SetToSetupPose();
  preview->Apply();
}

void PanelCharacterStoreInfo::ShowCount() {
  const PlayerData* entry = SkinEntry(_idSkinChar);
  if (pf::Text* label = TxtCountWatchAds.Get())
    label->text =
        std::to_string(entry ? entry->CountWatchAds : 0) + "/" + std::to_string(SkinCatalogueRow(_idSkinChar).price);
}

}  // namespace pinfall

// _idSkinChar is not registered because InitDataPanelCharater sets it at run time.
PF_REGISTER_COMPONENT(pinfall::PanelCharacterStoreInfo) {
  using P = pinfall::PanelCharacterStoreInfo;
  return pf::Describe<P>("PanelCharacterStoreInfo")
      .Inherits<pinfall::GamePopup>()
      .Field("TxtCountWatchAds", &P::TxtCountWatchAds)
      .Field("previewSelect", &P::previewSelect)
      .Field("Idle", &P::Idle)
      .Field("Happy", &P::Happy)
      .Field("AdsActive", &P::AdsActive)
      .Field("BtnSelect", &P::BtnSelect)
      .Field("NotInternet", &P::NotInternet)
      .Field("skins", &P::skins)
      .Operation("ButtonWatchAds", &P::ButtonWatchAds)
      .Operation("ButtonNoThank", &P::ButtonNoThank);
}
