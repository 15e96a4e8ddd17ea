// PanelCharacterStoreInfo: the skin offer that the hero's victory opens on some wins in
// place of the win panel. It shows one locked advertisement skin with its watch count;
// each rewarded advertisement watched here counts towards the skin, and reaching the
// price unlocks it (marked new) and turns the main button into Select. Select (which
// makes the skin owned and worn from the next level) and No thanks both go on to the
// win panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/game_popup.h"
#include "game/ui/ui_manager.h"

namespace pf {
class SkeletonGraphic;
class Text;
}  // namespace pf

namespace pinfall {

/// The skin-offer popup; its buttons' click lists call the operations below.
class PanelCharacterStoreInfo final : public GamePopup {
 public:
  /// Ads watched "/" ads required.
  pf::Ref<pf::Text> TxtCountWatchAds;
  /// Preview of the offered skin.
  pf::Ref<pf::SkeletonGraphic> previewSelect;
  /// Animation names of the preview.
  std::string Idle = "idle";
  std::string Happy = "happy";
  /// Watch-an-ad face and select face of the main button.
  pf::Ref<pf::GameObject> AdsActive;
  pf::Ref<pf::GameObject> BtnSelect;
  /// The no-advertisement message.
  pf::Ref<pf::GameObject> NotInternet;
  /// The offered skin.
  std::int32_t _idSkinChar = 0;
  /// Skeleton skin names by skin index.
  std::vector<std::string> skins = {"Purple", "Blue", "Green", "Orange", "Red"};

  /// Shows skin `IdSkinAds` with its count and the watch-an-ad face.
  void InitDataPanelCharater(int IdSkinAds);
  /// Watch one advertisement towards the skin, or, once unlocked here, select it.
  void ButtonWatchAds();
  /// Declines the offer and goes on to the win panel.
  void ButtonNoThank();

  void OnEnable() override;

 private:
  void DressPreview();
  void ShowCount();
  void Rewarded(int idSkin);
  void Unlock();
  void GoToWinPanel();
};

PINFALL_POPUP_NAME(PanelCharacterStoreInfo);

}  // namespace pinfall
