// LavaController and WaterSurfaceController: particles of the other fluid are counted
// and used up, the body turns to stone at its threshold, its own particles end; lava
// particles kill the hero and burn a coin by their tag.
#include "game/level/fluids/lava_controller.h"

#include <gtest/gtest.h>

#include "engine/fluid/fluid_emitter.h"
#include "engine/fluid/fluid_particle.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/pool/object_pool.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {
namespace {

// Each test puts a fluid body or a hero under one or more droppers, releases a known number of
// particles and steps the physics until they have been dealt with. Nothing falls unless Emit is
// called, so the counts can be checked exactly. The fixture remembers only the stone of the latest
// body, so a test makes one body at a time.
class LavaControllerTest : public HeroTestWorld {
 protected:
  // A trigger body of `tag` under a dropper of `dropTag` particles, and its hidden stone.
  template <typename Body>
  Body& MakeBody(const std::string& tag) {
    // The stone is left active here; the tenth-particle test expects it to be inactive after one
    // step, so hiding it is left to the body.
    stone_ = &world().CreateObject("Stone");
    stone_->SetTag("StoneLava");
    pf::GameObject& body = world().CreateObject(tag + " body");
    body.SetTag(tag);
    auto& box = body.AddComponent<pf::BoxCollider2D>();
    box.SetSize({2, 1});
    box.SetIsTrigger(true);
    auto& c = body.AddComponent<Body>();
    c.StoneLava = stone_;
    return c;
  }
  pf::FluidEmitter& Dropper(const std::string& tag, pf::Vec2 at) {
    pf::GameObject& o = world().CreateObject(tag + " dropper");
    o.SetTag(tag);
    o.transform().SetPosition(at);
    auto& e = o.AddComponent<pf::FluidEmitter>();
    e.emissionMode = pf::FluidEmissionMode::Burst;
    // A burst of zero leaves Emit as the source of particles, and four slots are enough for the
    // largest drop made here, Emit(4).
    e.burstCount = 0;
    e.capacity = 4;
    e.particleRadius = 0.05f;
    return e;
  }
  // Drops one particle and waits until the body has dealt with it.
  void DropOne(pf::FluidEmitter& dropper) {
    dropper.Emit(1);
    // The cap of 60 steps keeps a particle that is never used up from hanging the test; the checks
    // that follow then fail instead.
    for (int i = 0; i < 60 && dropper.aliveCount() > 0; ++i) StepFixed(1);
  }
  pf::GameObject* stone_ = nullptr;
};

TEST_F(LavaControllerTest, TheTenthWaterParticleShowsTheStoneAndRemovesTheLavaButTheNinthDoesNot) {
  LavaController& lava = MakeBody<LavaController>("Lava");
  pf::FluidEmitter& water = Dropper("Water", {0, 1.5f});
  StepFixed(1);
  EXPECT_FALSE(stone_->activeSelf());
  for (int i = 0; i < 9; ++i) DropOne(water);
  EXPECT_EQ(lava.count, 9);
  EXPECT_FALSE(stone_->activeSelf());
  EXPECT_TRUE(lava.gameObject().activeSelf());
  DropOne(water);
  EXPECT_EQ(lava.count, 10);
  EXPECT_TRUE(stone_->activeSelf());
  EXPECT_FALSE(lava.gameObject().activeSelf());
  // The tenth particle must end as well, although its contact is what switches the body off.
  EXPECT_EQ(water.aliveCount(), 0);
}

TEST_F(LavaControllerTest, EachWaterParticleLeavesSteamForTwoSeconds) {
  MakeBody<LavaController>("Lava");
  pf::FluidEmitter& water = Dropper("Water", {0, 1.5f});
  StepFixed(1);
  DropOne(water);
  pf::ObjectPool& pool = *engine().GetSystem<pf::ObjectPool>();
  // Steam still in use is not idle, so 0 now and 1 after 2.1 s show one effect taken from the pool
  // and given back.
  EXPECT_EQ(pool.idleCount("Fx/FxSmokeLavaWater"), 0u);
  StepSeconds(2.1);
  EXPECT_EQ(pool.idleCount("Fx/FxSmokeLavaWater"), 1u);
}

TEST_F(LavaControllerTest, ABodyIgnoresParticlesOfItsOwnFluidBesidesEndingThem) {
  WaterSurfaceController& waterBody = MakeBody<WaterSurfaceController>("Water");
  // With the threshold at 2, the two water particles would already turn the body to stone if they
  // were counted.
  waterBody.MaxCountFromStone = 2;
  pf::FluidEmitter& water = Dropper("Water", {0, 1.5f});
  pf::FluidEmitter& lava = Dropper("Lava", {0.5f, 1.5f});
  StepFixed(1);
  DropOne(water);
  DropOne(water);
  EXPECT_EQ(waterBody.count, 0);
  EXPECT_EQ(water.aliveCount(), 0);
  DropOne(lava);
  DropOne(lava);
  EXPECT_EQ(waterBody.count, 2);
  EXPECT_TRUE(stone_->activeSelf());
  EXPECT_FALSE(waterBody.gameObject().activeSelf());
}

TEST_F(LavaControllerTest, LavaParticlesKillTheHeroAndBurnACoin) {
  Floor();
  HeroController& hero = MakeHero({-1.5f, 0});
  pf::GameObject* coin = Instantiate("Coin");
  ASSERT_NE(coin, nullptr);
  coin->transform().SetPosition({1.5f, 0.25f});
  pf::FluidEmitter& overHero = Dropper("Lava", {-1.5f, 2.5f});
  pf::FluidEmitter& overCoin = Dropper("Lava", {1.5f, 1.5f});
  StepFixed(5);
  EXPECT_FALSE(hero.IsDie());
  overHero.Emit(3);
  overCoin.Emit(3);
  // The coin is expected to be destroyed during the next second, after which the raw pointer could
  // no longer be used; the Ref then tests false.
  pf::Ref<pf::GameObject> coinRef(coin);
  StepSeconds(1.0);
  EXPECT_TRUE(hero.IsDie());
  EXPECT_FALSE(coinRef);
}

TEST_F(LavaControllerTest, WaterParticlesNeverKillTheHero) {
  Floor();
  HeroController& hero = MakeHero({0, 0});
  pf::FluidEmitter& water = Dropper("Water", {0, 2.5f});
  StepFixed(5);
  // One more particle than the three that kill the hero in the lava test, dropped from the same
  // height.
  water.Emit(4);
  StepSeconds(1.0);
  EXPECT_FALSE(hero.IsDie());
}

}  // namespace
}  // namespace pinfall::test
