// Monsters in play with the real hero and level pieces: the hero landing on a mushroom
// kills it for ten coins, walking into one kills the hero; a coin box bumped under a
// mushroom kills it; a mushroom walking into a lava pool dies and falls out of the level.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "game/core/save_load_data.h"
#include "game/hero/box_coin.h"
#include "game/level/monsters/monster_mushroom.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

class MonstersMeetTheHero : public test::MonsterTestWorld {
 protected:
  /// Runs fixed steps until `done` holds, at most `seconds` of game time; whether it did.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    const int steps = static_cast<int>(seconds / 0.02);
    for (int i = 0; i < steps && !done(); ++i) StepFixed(1);
    return done();
  }
};

TEST_F(MonstersMeetTheHero, TheHeroLandingOnAMushroomKillsItAndEarnsTenCoins) {
  Floor();
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0});
  HeroController& hero = MakeHero({0, 1.6f});
  ASSERT_TRUE(StepUntil([&] { return mushroom.IsDie; }, 2.0));
  EXPECT_FALSE(hero.IsDie());
  EXPECT_EQ(SaveLoadData::Data.Coin, 10);
  EXPECT_GT(hero.heroRigidbody->velocity().y, 0.0f) << "the hero bounces off";

  StepSeconds(2);
  EXPECT_FALSE(hero.IsDie());
  EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.05f) << "the hero lands on the floor where the mushroom was";
  EXPECT_LT(mushroom.transform().position().y, -2.0f);
  EXPECT_EQ(SaveLoadData::Data.Coin, 10) << "paid once";
}

TEST_F(MonstersMeetTheHero, WalkingIntoAMushroomKillsTheHero) {
  Floor();
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0.8f, 0}, /*faceLeft=*/true);
  HeroController& hero = MakeHero({-1, 0});
  Step();
  hero.OnControllMove(true);
  ASSERT_TRUE(StepUntil([&] { return hero.IsDie(); }, 2.0));
  EXPECT_TRUE(hero.IsLock);
  EXPECT_FALSE(mushroom.IsDie);
  EXPECT_EQ(SaveLoadData::Data.Coin, 0);
}

TEST_F(MonstersMeetTheHero, ACoinBoxBumpedUnderAMushroomKillsIt) {
  pf::GameObject* box = Instantiate("BoxCoin");
  ASSERT_NE(box, nullptr);
  box->transform().SetPosition({0, 0});
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {0, 0.45f});
  mushroom.SpeedMove = 0;
  StepSeconds(0.3);
  ASSERT_FALSE(mushroom.IsDie);
  box->GetComponent<BoxCoin>()->ActiveBoxCoin();
  EXPECT_TRUE(mushroom.IsDie);
  EXPECT_EQ(Playing(mushroom.skeletonAnimation.Get()), "die2");
}

TEST_F(MonstersMeetTheHero, AMushroomWalkingIntoALavaPoolDiesAndFallsOutOfTheLevel) {
  Floor();
  Ground({-2.2f, 0.5f}, {0.4f, 1});
  Ground({3.2f, 0.5f}, {0.4f, 1});
  pf::GameObject* lava = Instantiate("Fluids/LavaPool");
  ASSERT_NE(lava, nullptr);
  lava->transform().SetPosition({2.0f, 0.35f});
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {-1.5f, 0});
  StepSeconds(0.2);
  ASSERT_FALSE(mushroom.IsDie);
  ASSERT_TRUE(StepUntil([&] { return mushroom.IsDie; }, 6.0)) << "it walked into the lava";
  EXPECT_GT(mushroom.transform().position().x, -0.5f);
  StepSeconds(2.5);
  EXPECT_LT(mushroom.transform().position().y, -3.0f);
  EXPECT_TRUE(mushroom.gameObject().activeSelf());
}

}  // namespace
}  // namespace pinfall
