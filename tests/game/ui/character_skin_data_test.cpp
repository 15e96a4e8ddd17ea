/*
 * Checks SkinCatalogueRow against the shipped catalogue, which it reads through the GameManager a
 * test has to create first, and its answer when the row or the manager is absent.
 */
#include "game/ui/character_skin_data.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class CharacterSkinDataTest : public test::GameTestEngine {
 protected:
  GameManager& Manager() {
    pf::GameObject& object = world().CreateObject("GameManager");
    return object.AddComponent<GameManager>();
  }
};

TEST_F(CharacterSkinDataTest, TheShippedCatalogueGivesEverySkinAnUnlockKindAndAPrice) {
  GameManager& manager = Manager();
  ASSERT_TRUE(manager.characterSkinDataStore);
  // The loop below reads rows 1 to MAX_Skin - 1, so a shorter catalogue stops the test here; a
  // longer one passes.
  ASSERT_GE(manager.characterSkinDataStore->LstData.size(), static_cast<std::size_t>(GameConfig::MAX_Skin));
  EXPECT_EQ(SkinCatalogueRow(0).typeSkin, TypeSkin::Free) << "the first skin is owned from the start";
  int ads = 0, coins = 0;
  for (int i = 1; i < GameConfig::MAX_Skin; ++i) {
    const SkinData row = SkinCatalogueRow(i);
    EXPECT_NE(row.typeSkin, TypeSkin::Free) << "skin " << i << " could never be unlocked";
    EXPECT_GT(row.price, 0) << i;
    // The comparison adds 1 or 0, so both kinds are counted without a branch.
    ads += row.typeSkin == TypeSkin::Ads;
    coins += row.typeSkin == TypeSkin::Coin;
  }
  EXPECT_GT(ads, 0);
  EXPECT_GT(coins, 0);
}

TEST_F(CharacterSkinDataTest, ASkinTheCatalogueLacksStaysLockedAsAFreeSkinWithoutPrice) {
  GameManager& manager = Manager();
  ASSERT_TRUE(manager.characterSkinDataStore);
  manager.characterSkinDataStore->LstData.resize(2);
  // Two rows are left, 0 and 1: index 2 is the first past the end, and -1 lies below the start.
  for (int index : {2, 4, -1, 99}) {
    const SkinData row = SkinCatalogueRow(index);
    EXPECT_EQ(row.typeSkin, TypeSkin::Free) << index;
    EXPECT_EQ(row.price, 0) << index;
  }
}

TEST_F(CharacterSkinDataTest, WithoutTheBootstrapObjectEverySkinReadsAsFree) {
  EXPECT_EQ(SkinCatalogueRow(1).typeSkin, TypeSkin::Free);
}

}  // namespace
}  // namespace pinfall
