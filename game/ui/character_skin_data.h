// CharacterSkinData: the skin catalogue, one row per skin index saying how the skin is
// unlocked (coins, rewarded advertisements, or free) and for how much. The rows are
// designer data in the template "Data/CharacterSkinData" (a CharacterSkinData component
// with its LstData list), which the bootstrap object instantiates under itself when no
// scene hands it a catalogue, so `pinfall --check` validates it like every template.
// The store, the skin offer after wins and the hero's offer rule read it through
// SkinCatalogueRow, which answers a locked-forever Free row for an index the list lacks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace pinfall {

/// How a skin is unlocked; the meaning of SkinData::price follows it.
enum class TypeSkin : std::int32_t {
  /// price = rewarded advertisements to watch.
  Ads = 0,
  /// price = coins.
  Coin = 1,
  /// price unused; a locked Free skin has no unlock path.
  Free = 2,
};

/// One catalogue row.
struct SkinData {
  /// Designer's label; the game never reads it.
  std::string name;
  TypeSkin typeSkin = TypeSkin::Free;
  /// Coins or advertisements, by typeSkin.
  std::int32_t price = 0;
};

/// The catalogue component; LstData is indexed by skin index.
class CharacterSkinData final : public pf::Component {
 public:
  /// Template the bootstrap object instantiates for the shipped catalogue.
  static constexpr std::string_view kTemplate = "Data/CharacterSkinData";

  std::vector<SkinData> LstData;
};

/// Row `index` of the bootstrap object's catalogue. Without a catalogue, or for an index
/// outside it, logs an error and answers a Free row with price 0, so a short or missing
/// catalogue leaves the skin locked instead of reading past the list.
SkinData SkinCatalogueRow(int index);

}  // namespace pinfall
