/*
 * Runs the skin store popup, which holds game time at zero while it is open. SetupButtons numbers
 * the skin buttons, and a tap comes back from CharaterIDButton to SelectButtonCharacter, which
 * either wears an unlocked skin or remembers a locked one for the buy button. ButtonBuySkinChar
 * then takes coins at once or plays a rewarded video that reports to RewardedForSkin, and both
 * ways end in UnlockBought. The save record is the shared state: it is changed first, and
 * Hero_Init_Skin is posted afterwards so that listeners find the new skin in it.
 */
#include "game/ui/panel_character_store.h"

#include <algorithm>
#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "engine/data/component_registry.h"
#include "engine/time/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/ui/charater_id_button.h"
#include "game/ui/level_flow.h"
#include "game/ui/panel_coin_store.h"
#include "game/ui/skin_status.h"

namespace pinfall {

namespace {
using Listener = EventDispatcherExtension::ActionCallback;

// Tolerates an unset reference, so the callers below need no checks for parts that a template
// leaves out.
void SetShown(const pf::Ref<pf::GameObject>& object, bool shown) {
  if (pf::GameObject* o = object.Get()) o->SetActive(shown);
}
void SetText(const pf::Ref<pf::Text>& label, std::string text) {
  if (pf::Text* t = label.Get()) t->text = std::move(text);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Opening and closing
// ---------------------------------------------------------------------------------------

void PanelCharacterStore::OnEnable() {
  // The level behind the store stands still; everything the store runs waits in real time.
  engine().time().timeScale = 0;
  frozen_ = true;
  // Clears a notice that was still up when the store was last closed.
  SetShown(Notification, false);
  SetShown(NotificationNotInternet, false);
  ShowCountSkins();
  // Stops a setup left from an earlier opening, so that two of them never number the buttons side
  // by side.
  StopRoutine(setup_);
  setup_ = StartRoutine(SetupButtons());
}

void PanelCharacterStore::OnDisable() {
  // Only a store that froze the game gives time back (a popup made asleep never did),
  // and not while the coin store opening over it takes the freeze over.
  if (frozen_ && !handingOverFreeze_) engine().time().timeScale = 1;
  // ButtonPanelCoinStore reads this flag after opening the other popup, to tell whether this store
  // was switched off meanwhile.
  frozen_ = false;
}

void PanelCharacterStore::OnStart() {
  // The event reports only later changes, so the label is filled once by hand; otherwise it would
  // keep the template's text until the coins change.
  Callback({});
  EventDispatcherExtension::AddListener(EventID::Coin_Change, Listener::Of(*this, &PanelCharacterStore::Callback));
  listening_ = true;
  SetShown(ButtonBuy, false);
  DressPreview(SaveLoadData::Data.IdSkinCharacter);
}

void PanelCharacterStore::OnDestroy() {
  // The store can be destroyed without OnStart ever having run, in which case there is no
  // registration to take back.
  if (listening_)
    EventDispatcherExtension::RemoveListener(EventID::Coin_Change, Listener::Of(*this, &PanelCharacterStore::Callback));
  listening_ = false;
}

pf::Routine PanelCharacterStore::SetupButtons() {
  co_await pf::WaitRealtime(kSetupDelay);
  if (pf::SkeletonGraphic* preview = previewSelect.Get()) {
    preview->SetAnimation(0, Idle, false);
    preview->AddAnimation(0, Walk, true, 0);
  }
  pf::GameObject* pages = content.Get();
  if (!pages) co_return;
  // The index runs on across pages: with three buttons on the first page, the second page starts
  // at 3. Children without a CharaterIDButton use up no index. The order of the children therefore
  // decides which skin and catalogue row a button gets.
  int index = 0;
  for (int p = 0; p < pages->transform().childCount(); ++p) {
    pf::Transform& page = *pages->transform().GetChild(p);
    for (int b = 0; b < page.childCount(); ++b) {
      CharaterIDButton* button = page.GetChild(b)->gameObject().GetComponent<CharaterIDButton>();
      if (!button) continue;
      button->InitButtonCharacterId(index, SkinCatalogueRow(index).typeSkin == TypeSkin::Ads);
      ++index;
    }
  }
}

void PanelCharacterStore::ButtonBack() {
  PlayButtonSound(false);
  pf::Ref<PanelCharacterStore> self(this);
  DefaultClosePopup([self] {
    if (PanelCharacterStore* store = self.Get()) store->Hide(true);
  });
}

void PanelCharacterStore::ButtonPanelCoinStore() {
  PlayButtonSound(false);
  UiManager* ui = UiManager::Instance.Get();
  if (!ui) return;
  // Copied first, because opening the coin store hides this one, and OnDisable clears frozen_.
  // While handingOverFreeze_ is set, OnDisable leaves the time scale at 0, so the level does not
  // move between the two stores. If no coin store came but this store was hidden, time is started
  // again here; if this store is still showing, it simply keeps its freeze.
  const bool frozen = frozen_;
  handingOverFreeze_ = frozen;
  GamePopup* popup = ui->ShowPopupNamed("PanelCoinStore", {}, {}, true, true);
  handingOverFreeze_ = false;
  auto* coinStore = dynamic_cast<PanelCoinStore*>(popup);
  if (frozen && coinStore) coinStore->KeepLevelFrozen();
  else if (frozen && !frozen_) engine().time().timeScale = 1;  // hidden, and nobody took the freeze over
}

// The event's argument is ignored and the amount read from the save record, which is why OnStart
// can pass an empty one.
void PanelCharacterStore::Callback(const std::any&) { SetText(TxtCoin, std::to_string(SaveLoadData::Data.Coin)); }

// ---------------------------------------------------------------------------------------
// Choosing a skin
// ---------------------------------------------------------------------------------------

void PanelCharacterStore::SelectButtonCharacter(int idCharacterSelect, CharaterIDButton* charaterIdButton) {
  PlayButtonSound(false);
  // Kept so that UnlockBought can update this button after a purchase.
  charaterIdButtonSelect = charaterIdButton;
  const int id = ClampSkinIndex(idCharacterSelect);
  DressPreview(id);
  if (pf::SkeletonGraphic* preview = previewSelect.Get()) {
    preview->SetAnimation(0, Happy, false);
    preview->AddAnimation(0, Walk, true, 0);
  }
  // Status 0 or above means the skin may be worn, so a tap selects and saves it at once with no
  // purchase.
  if (SkinStatus(id) >= 0) {
    // An offered skin (status 0) keeps its "new" mark: only the offer owns it outright.
    if (charaterIdButton)
      if (pf::GameObject* mark = charaterIdButton->IconNew.Get())
        SetPossIconSelectSkin(charaterIdButton->transform(), mark->transform());
    SetShown(ButtonBuy, false);
    SaveLoadData::Data.IdSkinCharacter = id;
    SaveLoadData::SaveData();
    EventDispatcherExtension::PostEvent(EventID::Hero_Init_Skin);
    return;
  }
  SetShown(ButtonBuy, true);
  // The buy button passes no skin of its own; ButtonBuySkinChar takes it from here.
  idskinCharBtnBuy = id;
  const SkinData row = SkinCatalogueRow(id);
  if (row.typeSkin == TypeSkin::Ads) {
    SetShown(BuyCoin, false);
    SetShown(WatchAds, true);
    ShowAdsCount(id);
  } else if (row.typeSkin == TypeSkin::Coin) {
    SetShown(BuyCoin, true);
    SetShown(WatchAds, false);
    SetText(TxtCoinPrice, std::to_string(row.price));
  }
}

void PanelCharacterStore::ButtonBuySkinChar() {
  PlayButtonSound(false);
  const int id = ClampSkinIndex(idskinCharBtnBuy);
  const SkinData row = SkinCatalogueRow(id);
  if (row.typeSkin == TypeSkin::Ads) {
    // Checked before anything is started, so a missing video costs the player only a short notice.
    if (!RewardedAdReady()) {
      ShowNotice(NotificationNotInternet);
      return;
    }
    pf::Ref<PanelCharacterStore> self(this);
    // `id` travels with the reward, so the video counts for the skin it was watched for even if
    // another skin has been tapped since.
    ShowRewardedVideo(
        GameConfig::ADS_Rewarded_BuySkinCharacterStore,
        [self, id] {
          if (PanelCharacterStore* store = self.Get()) store->RewardedForSkin(id);
        },
        "Character Store");
    return;
  }
  if (row.typeSkin == TypeSkin::Coin) {
    // The exact amount is enough: 100 coins buy a skin priced 100 and leave 0.
    if (SaveLoadData::Data.Coin < row.price) {
      ShowNotice(Notification);
      return;
    }
    SaveLoadData::AddCoin(-row.price);
    UnlockBought(id);
    // Saved after both the payment and the unlock, so the record written here holds the two
    // together.
    SaveLoadData::SaveData();
    EventDispatcherExtension::PostEvent(EventID::Hero_Init_Skin);
  }
}

void PanelCharacterStore::RewardedForSkin(int id) {
  PlayerData* entry = SkinEntry(id);
  // A reward reported again after the unlock must not count the skin a second time.
  if (!entry || entry->StatusSkin >= 0) return;
  entry->CountWatchAds += 1;
  // Saved after each video, so a half-paid skin keeps its count when the game is left.
  SaveLoadData::SaveData();
  ShowAdsCount(id);
  // With a price of 3, the first and second videos stop here with counts 1 and 2, and the third
  // goes on to unlock the skin.
  if (entry->CountWatchAds < SkinCatalogueRow(id).price) return;
  UnlockBought(id);
  SaveLoadData::SaveData();
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.ActiveSkin, 1.0f, true);
  EventDispatcherExtension::PostEvent(EventID::Hero_Init_Skin);
}

// The skin becomes owned and selected; the caller saves.
void PanelCharacterStore::UnlockBought(int id) {
  SetShown(ButtonBuy, false);
  DressPreview(id);
  SaveLoadData& data = SaveLoadData::Data;
  // Written before ActiveButtonSelect is called below, since that reads the status to decide about
  // the "new" mark.
  if (PlayerData* entry = SkinEntry(id)) entry->StatusSkin = 1;
  // Added without looking at the earlier status, so callers must pass a locked skin.
  // RewardedForSkin checks that itself; the coin path relies on the buy button being shown for
  // locked skins and hidden again above.
  data.CountSkin += 1;
  ShowCountSkins();
  data.IdSkinCharacter = id;
  // The player may have tapped another button while a video was playing; comparing the index keeps
  // that button from losing its lock for a skin it does not show.
  if (CharaterIDButton* button = charaterIdButtonSelect.Get())
    if (button->IdSkinCharacter == id) button->ActiveButtonSelect();
}

// ---------------------------------------------------------------------------------------
// Marks, texts and the preview
// ---------------------------------------------------------------------------------------

void PanelCharacterStore::SetPossSelectButton(pf::Transform& parent) {
  pf::RectTransform* frame = SelectButton.Get();
  if (!frame) return;
  // There is one frame for all buttons, so giving it a new parent also takes it off the previous
  // one. As the last sibling it is drawn over the button's other children.
  frame->transform().SetParent(&parent, false);
  frame->anchoredPosition = {0, 0};
  frame->transform().SetAsLastSibling();
}

void PanelCharacterStore::SetPossIconSelectSkin(pf::Transform& parent, const pf::Transform& target) {
  pf::RectTransform* tick = IconSelectSkin.Get();
  pf::RectTransform* parentRect = parent.gameObject().GetComponent<pf::RectTransform>();
  pf::RectTransform* targetRect = target.gameObject().GetComponent<pf::RectTransform>();
  // Needs all three rectangles; if one is missing, the tick stays where it was.
  if (!tick || !parentRect || !targetRect) return;
  tick->transform().SetParent(&parent, false);
  tick->transform().SetAsLastSibling();
  // Anchored at the parent's pivot, the anchored position is the offset from that pivot.
  const pf::Vec2 at = parentRect->LocalToCanvas().Inverse().Apply(targetRect->LocalToCanvas().Apply({0, 0}));
  // If the parent's pivot lay at (100, 50) on an unscaled, unrotated canvas and the target's at
  // (130, 70), `at` would be (30, 20). Both anchors have to sit on the pivot for that offset to be
  // measured from the right point.
  tick->anchorMin = tick->anchorMax = parentRect->pivot;
  tick->anchoredPosition = at;
}

void PanelCharacterStore::DressPreview(int idSkin) {
  pf::SkeletonGraphic* preview = previewSelect.Get();
  if (!preview) return;
  const int id = ClampSkinIndex(idSkin);
  // A skin without a name in the list leaves the preview dressed as before, though its pose is
  // still reset.
  if (static_cast<std::size_t>(id) < skins.size()) preview->SetSkin(skins[static_cast<std::size_t>(id)]);
  preview->SetToSetupPose();
  preview->Apply();
}

void PanelCharacterStore::ShowCountSkins() {
  SetText(TxtCountSinActive, std::to_string(SaveLoadData::Data.CountSkin) + "/" + std::to_string(GameConfig::MAX_Skin));
}

void PanelCharacterStore::ShowAdsCount(int idSkin) {
  const PlayerData* entry = SkinEntry(idSkin);
  // Reads like "1/3": videos watched over videos needed, with 0 watched when the skin has no
  // entry.
  SetText(TxtAdsCount,
          std::to_string(entry ? entry->CountWatchAds : 0) + "/" + std::to_string(SkinCatalogueRow(idSkin).price));
}

void PanelCharacterStore::ShowNotice(const pf::Ref<pf::GameObject>& notice) {
  pf::GameObject* shown = notice.Get();
  if (!shown) return;
  shown->SetActive(true);
  // Showing the notice again restarts its wait, so the timer of the first showing cannot cut the
  // second one short.
  StopRoutine(notice_);
  notice_ = StartRoutine(HideNoticeLater(notice));
}

pf::Routine PanelCharacterStore::HideNoticeLater(pf::Ref<pf::GameObject> notice) {
  // A wait in scaled time would not end while the store holds the time scale at 0.
  co_await pf::WaitRealtime(kNoticeSeconds);
  if (pf::GameObject* shown = notice.Get()) shown->SetActive(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::PanelCharacterStore) {
  using P = pinfall::PanelCharacterStore;
  // Inheriting the registration of GamePopup brings in its margin, animation fields and
  // operations, so only the store's own members are listed here.
  return pf::Describe<P>("PanelCharacterStore")
      .Inherits<pinfall::GamePopup>()
      .Field("content", &P::content)
      .Field("previewSelect", &P::previewSelect)
      .Field("ButtonBuy", &P::ButtonBuy)
      .Field("TxtCoinPrice", &P::TxtCoinPrice)
      .Field("BuyCoin", &P::BuyCoin)
      .Field("TxtAdsCount", &P::TxtAdsCount)
      .Field("WatchAds", &P::WatchAds)
      .Field("Notification", &P::Notification)
      .Field("NotificationNotInternet", &P::NotificationNotInternet)
      .Field("Idle", &P::Idle)
      .Field("Walk", &P::Walk)
      .Field("Happy", &P::Happy)
      .Field("SelectButton", &P::SelectButton)
      .Field("IconSelectSkin", &P::IconSelectSkin)
      .Field("TxtCountSinActive", &P::TxtCountSinActive)
      .Field("TxtCoin", &P::TxtCoin)
      .Field("skins", &P::skins)
      .Operation("ButtonBuySkinChar", &P::ButtonBuySkinChar)
      .Operation("ButtonBack", &P::ButtonBack)
      .Operation("ButtonPanelCoinStore", &P::ButtonPanelCoinStore);
}
