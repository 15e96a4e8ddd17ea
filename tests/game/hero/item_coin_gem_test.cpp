// ItemCoinGem: lava reaching a coin burns it in a puff of smoke that goes back to the
// pool after 0.7 s; anything else falls through it harmlessly, and the hero picks it up.
#include "game/hero/item_coin_gem.h"

#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/world.h"
#include "game/core/save_load_data.h"
#include "game/hero/hero_controller.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall {
namespace {

class ItemCoinGemTest : public test::HeroTestWorld {
 protected:
  void Drop(const char* tag, pf::Vec2 at) {
    pf::GameObject& drop = world().CreateObject(tag);
    drop.SetTag(tag);
    drop.transform().SetPosition(at);
    drop.AddComponent<pf::Rigidbody2D>();
    drop.AddComponent<pf::CircleCollider2D>().SetRadius(0.1f);
  }
  pf::ObjectPool& pool() { return *engine().GetSystem<pf::ObjectPool>(); }
};

TEST_F(ItemCoinGemTest, LavaBurnsTheCoinAndItsSmokeGoesBackToThePoolAfterAWhile) {
  pf::GameObject* coin = Instantiate("Coin");
  ASSERT_NE(coin, nullptr);
  pf::Ref<pf::GameObject> coinRef = coin;
  Drop("Lava", {0, 0.6f});
  Drop("Lava", {0.05f, 0.62f});  // two drops at once burn one coin
  StepSeconds(0.4);
  EXPECT_FALSE(coinRef);
  EXPECT_NE(world().Find("FxSmokeLava"), nullptr);
  EXPECT_EQ(pool().instanceCount(), 1u);
  EXPECT_EQ(pool().idleCount("Fx/FxSmokeLava"), 0u);
  StepSeconds(0.7);
  EXPECT_EQ(pool().idleCount("Fx/FxSmokeLava"), 1u);
  EXPECT_EQ(world().Find("FxSmokeLava"), nullptr);
}

TEST_F(ItemCoinGemTest, TheHeroWalkingThroughACoinPicksItUp) {
  Floor();
  pf::Ref<pf::GameObject> coin = Instantiate("Coin");
  coin->transform().SetPosition({1, 0.4f});
  HeroController& hero = MakeHero({-1, 0});
  Step();
  const std::int32_t before = SaveLoadData::Data.Coin;
  hero.OnControllMove(true);
  StepSeconds(2);
  EXPECT_FALSE(coin);
  EXPECT_EQ(SaveLoadData::Data.Coin, before + HeroController::kCoinPickup);
}

TEST_F(ItemCoinGemTest, WaterAndRocksPassThroughTheCoin) {
  pf::Ref<pf::GameObject> coin = Instantiate("Coin");
  Drop("Water", {0, 0.6f});
  Drop("RockBall", {0.1f, 0.8f});
  StepSeconds(0.6);
  EXPECT_TRUE(coin);
  EXPECT_EQ(pool().instanceCount(), 0u);
}

}  // namespace
}  // namespace pinfall
