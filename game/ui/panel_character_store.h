// PanelCharacterStore: the popup where the player previews, selects and unlocks the five
// hero skins. A tapped owned skin becomes the selected one at once (saved, and announced
// with Hero_Init_Skin so the hero re-skins); a tapped locked skin shows the unlock button
// with its price in coins or its advertisement count. While the store is open the game's
// time scale is 0, so the level behind it stands still; its own waits and previews run
// in real time.
//
// The popup is made once per run and shown again each time, so its activation prepares
// each showing; the coin listener lives from its first frame to its destruction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/character_skin_data.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pf {
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace pf

namespace pinfall {

class CharaterIDButton;

/// The character store popup; its buttons' click lists call the operations below.
class PanelCharacterStore final : public GamePopup {
 public:
  /// Real seconds before the skin buttons are set up after the store opens.
  static constexpr float kSetupDelay = 0.1f;
  /// Real seconds a notice (not enough coins, no advertisement) stays up.
  static constexpr float kNoticeSeconds = 1.5f;

  /// Container of pages; each child holds skin buttons in skin order.
  pf::Ref<pf::GameObject> content;
  /// The large preview of the chosen skin.
  pf::Ref<pf::SkeletonGraphic> previewSelect;
  /// The unlock button, shown only for a locked skin, with its coin and ad faces.
  pf::Ref<pf::GameObject> ButtonBuy;
  pf::Ref<pf::Text> TxtCoinPrice;
  pf::Ref<pf::GameObject> BuyCoin;
  pf::Ref<pf::Text> TxtAdsCount;
  pf::Ref<pf::GameObject> WatchAds;
  /// The not-enough-coins and no-advertisement messages.
  pf::Ref<pf::GameObject> Notification;
  pf::Ref<pf::GameObject> NotificationNotInternet;
  /// Animation names of the preview skeleton.
  std::string Idle = "idle";
  std::string Walk = "walk";
  std::string Happy = "happy";
  /// The locked skin now shown (run time).
  std::int32_t idskinCharBtnBuy = 0;
  /// Frame on the tapped button, and tick on the selected skin.
  pf::Ref<pf::RectTransform> SelectButton;
  pf::Ref<pf::RectTransform> IconSelectSkin;
  /// The last tapped button (run time).
  pf::Ref<CharaterIDButton> charaterIdButtonSelect;
  /// Skins unlocked "/" skins in total.
  pf::Ref<pf::Text> TxtCountSinActive;
  /// The coin balance.
  pf::Ref<pf::Text> TxtCoin;
  /// Skeleton skin names by skin index.
  std::vector<std::string> skins = {"Purple", "Blue", "Green", "Orange", "Red"};

  /// A skin button was tapped: preview it; select it if owned, else offer its unlock.
  void SelectButtonCharacter(int idCharacterSelect, CharaterIDButton* charaterIdButton);
  /// The unlock button: coins, or one rewarded advertisement towards the skin.
  void ButtonBuySkinChar();
  /// Puts the frame on `parent` (centred, drawn on top).
  void SetPossSelectButton(pf::Transform& parent);
  /// Puts the tick under `parent`, at `target`'s place.
  void SetPossIconSelectSkin(pf::Transform& parent, const pf::Transform& target);
  void ButtonBack();
  void ButtonPanelCoinStore();
  /// Coin_Change listener: shows the balance.
  void Callback(const std::any& obj);

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  pf::Routine SetupButtons();
  pf::Routine HideNoticeLater(pf::Ref<pf::GameObject> notice);
  void ShowNotice(const pf::Ref<pf::GameObject>& notice);
  void DressPreview(int idSkin);
  void ShowCountSkins();
  void ShowAdsCount(int idSkin);
  void UnlockBought(int idSkin);
  void RewardedForSkin(int idSkin);

  bool listening_ = false;
  bool frozen_ = false;
  /// Set while the coin store opens over this one and takes the frozen level over.
  bool handingOverFreeze_ = false;
  pf::RoutineHandle setup_;
  pf::RoutineHandle notice_;
};

PINFALL_POPUP_NAME(PanelCharacterStore);

}  // namespace pinfall
