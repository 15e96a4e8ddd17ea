/*
 * Looks up skin rows in the catalogue held by the game manager and registers the catalogue's types
 * with the engine. A failed lookup is logged and answered with a default row, so callers always
 * get a usable value and need no null check.
 */
#include "game/ui/character_skin_data.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "game/core/game_manager.h"

namespace pinfall {

SkinData SkinCatalogueRow(int index) {
  const GameManager* manager = GameManager::Instance.Get();
  const CharacterSkinData* catalogue = manager ? manager->characterSkinDataStore.Get() : nullptr;
  // This covers both a missing game manager and a manager without a catalogue.
  if (!catalogue) {
    pf::Log::Error("Skins", pf::Str("no skin catalogue for skin ", index, "; the skin stays locked"));
    return {};
  }
  // With 5 rows, indexes 0 to 4 pass; -1 and 5 get the default row. The negative test comes first,
  // so the cast only sees values from 0 up.
  if (index < 0 || static_cast<std::size_t>(index) >= catalogue->LstData.size()) {
    pf::Log::Error("Skins", pf::Str("the skin catalogue has ", catalogue->LstData.size(), " rows, none for skin ",
                                    index, "; the skin stays locked"));
    return {};
  }
  // The row is returned as a copy, so changing it does not alter the catalogue.
  return catalogue->LstData[static_cast<std::size_t>(index)];
}

}  // namespace pinfall

PF_REGISTER_ENUM(pinfall::TypeSkin) {
  using pinfall::TypeSkin;
  return pf::DescribeEnum<TypeSkin>("TypeSkin")
      .Value("Ads", TypeSkin::Ads)
      .Value("Coin", TypeSkin::Coin)
      .Value("Free", TypeSkin::Free);
}

PF_REGISTER_STRUCT(pinfall::SkinData) {
  using pinfall::SkinData;
  return pf::Describe<SkinData>("SkinData")
      .Field("name", &SkinData::name)
      .Field("typeSkin", &SkinData::typeSkin)
      .Field("price", &SkinData::price);
}

PF_REGISTER_COMPONENT(pinfall::CharacterSkinData) {
  return pf::Describe<pinfall::CharacterSkinData>("CharacterSkinData")
      .Field("LstData", &pinfall::CharacterSkinData::LstData);
}
