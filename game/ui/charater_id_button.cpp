/*
 * Paints one store button from the save record and passes its tap to the PanelCharacterStore found
 * among its parents. The number from SkinStatus drives the marks: below 0 the lock shows, at 0 the
 * "new" mark shows, and above 0 neither does. The selection frame and the tick are single objects
 * held by the store, so a button never shows its own but asks the store to move them onto it.
 */
#include "game/ui/charater_id_button.h"

#include <algorithm>

#include "engine/anim/skeleton_graphic.h"
#include "engine/data/component_registry.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/ui/panel_character_store.h"
#include "game/ui/skin_status.h"

namespace pinfall {

PanelCharacterStore* CharaterIDButton::Store() const {
  return gameObject().GetComponentInParent<PanelCharacterStore>();
}

void CharaterIDButton::InitButtonCharacterId(int idSkin, bool isAds) {
  // Caps an index past the last skin: if MAX_Skin were 5, index 7 would become 4, and the button
  // would show that last skin.
  IdSkinCharacter = std::min(idSkin, GameConfig::MAX_Skin - 1);
  const std::int32_t status = SkinStatus(IdSkinCharacter);
  pf::GameObject* lock = IconLock.Get();
  pf::GameObject* mark = IconNew.Get();
  if (status < 0) {
    if (lock) {
      lock->SetActive(true);
      if (lock->transform().childCount() > 0) lock->transform().GetChild(0)->gameObject().SetActive(isAds);
    }
    if (mark) mark->SetActive(false);
  } else {
    if (lock) lock->SetActive(false);
    if (mark) mark->SetActive(status == 0);
    // Of the buttons set up in turn, only one whose skin is the saved one claims the shared frame
    // and tick.
    if (SaveLoadData::Data.IdSkinCharacter == IdSkinCharacter)
      if (PanelCharacterStore* store = Store()) {
        store->SetPossSelectButton(transform());
        if (mark) store->SetPossIconSelectSkin(transform(), mark->transform());
      }
  }
  if (pf::SkeletonGraphic* preview = SkinPreview.Get()) {
    // An index without a name in `skins` leaves the preview in the skin it already has.
    if (IdSkinCharacter >= 0 && static_cast<std::size_t>(IdSkinCharacter) < skins.size())
      preview->SetSkin(skins[static_cast<std::size_t>(IdSkinCharacter)]);
    preview->SetToSetupPose();
    preview->Apply();
  }
}

void CharaterIDButton::ButtonCharacterId() {
  PanelCharacterStore* store = Store();
  if (!store) return;
  store->SetPossSelectButton(transform());
  store->SelectButtonCharacter(IdSkinCharacter, this);
}

void CharaterIDButton::ActiveButtonSelect() {
  if (pf::GameObject* lock = IconLock.Get()) lock->SetActive(false);
  pf::GameObject* mark = IconNew.Get();
  if (!mark) return;
  // UnlockBought writes the new status before it calls this, so the mark follows the state after
  // the purchase. The tick takes its place from the mark's transform even when the mark has just
  // been switched off.
  mark->SetActive(SkinStatus(IdSkinCharacter) == 0);
  if (PanelCharacterStore* store = Store()) store->SetPossIconSelectSkin(transform(), mark->transform());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::CharaterIDButton) {
  using B = pinfall::CharaterIDButton;
  return pf::Describe<B>("CharaterIDButton")
      .Field("SkinPreview", &B::SkinPreview)
      .Field("IconLock", &B::IconLock)
      .Field("IconNew", &B::IconNew)
      .Field("IdSkinCharacter", &B::IdSkinCharacter)
      .Field("skins", &B::skins)
      .Operation("ButtonCharacterId", &B::ButtonCharacterId)
      .Operation("ActiveButtonSelect", &B::ActiveButtonSelect);
}
