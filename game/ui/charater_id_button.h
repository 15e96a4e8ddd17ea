// CharaterIDButton: one skin button of the character store. It shows the skin's small
// preview, a lock (with an ad badge for skins unlocked by advertisements) while the skin
// is locked, and a "new" mark while the skin is unlocked through the skin offer but not
// yet owned outright. Tapping it hands the skin to the store that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace pf {
class SkeletonGraphic;
}

namespace pinfall {

class PanelCharacterStore;

/// A skin button; its Button's click list calls ButtonCharacterId.
class CharaterIDButton final : public pf::Behaviour {
 public:
  /// The small preview.
  pf::Ref<pf::SkeletonGraphic> SkinPreview;
  /// Lock mark; its first child is the ad badge.
  pf::Ref<pf::GameObject> IconLock;
  /// The new-skin mark; its position is also where the selected-skin tick sits.
  pf::Ref<pf::GameObject> IconNew;
  /// This button's skin index (set by InitButtonCharacterId).
  std::int32_t IdSkinCharacter = 0;
  /// Skeleton skin names by skin index.
  std::vector<std::string> skins = {"Purple", "Blue", "Green", "Orange", "Red"};

  /// Shows the skin's state; `isAds` marks a skin unlocked by advertisements.
  void InitButtonCharacterId(int idSkin, bool isAds);
  /// The tap: frame onto this button, then the store's SelectButtonCharacter.
  void ButtonCharacterId();
  /// After the skin was just unlocked: lock off, "new" mark by status, tick here.
  void ActiveButtonSelect();

 private:
  PanelCharacterStore* Store() const;
};

}  // namespace pinfall
