// Treasure: the hero's touch starts the victory and opens the chest 0.3 s later; lava or
// fire burns the chest for good and kills the hero, even in the middle of its victory;
// a carried chest is frozen and let go again.
#include "game/hero/treasure.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/render/figure_renderer.h"
#include "engine/scene/world.h"
#include "game/core/save_load_data.h"
#include "game/hero/hero_controller.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall {
namespace {

class TreasureTest : public test::HeroTestWorld {
 protected:
  void SetUp() override {
    Floor();
    hero_ = &MakeHero({-2, 0});
    pf::GameObject* chest = Instantiate("Treasure");
    ASSERT_NE(chest, nullptr);
    chest->transform().SetPosition({1.5f, 0});
    treasure_ = chest->GetComponent<Treasure>();
    ASSERT_NE(treasure_, nullptr);
    Step(10);  // the chest settles on the floor
  }

  /// Puts the hero right at the chest, as if it had walked there.
  void HeroReachesChest() {
    hero_->transform().SetPosition({1.3f, 0});
    Step(2);
  }
  /// A static lava surface under the chest, as a pool the chest has sunk into.
  pf::GameObject& LavaUnderChest() {
    pf::GameObject& lava = world().CreateObject("LavaPool");
    lava.SetTag("Lava");
    lava.transform().SetPosition({1.5f, 0.1f});
    auto& box = lava.AddComponent<pf::BoxCollider2D>();
    box.SetSize({2, 0.2f});
    box.SetIsTrigger(true);
    return lava;
  }
  std::string ChestAnimation() const { return std::string(treasure_->skeletonAnimation->animationName()); }
  pf::ObjectPool& pool() { return *engine().GetSystem<pf::ObjectPool>(); }

  HeroController* hero_ = nullptr;
  Treasure* treasure_ = nullptr;
};

TEST_F(TreasureTest, TheChestWaitsShut) {
  EXPECT_EQ(ChestAnimation(), "close");
  EXPECT_FALSE(treasure_->_isBurn);
  EXPECT_EQ(hero_->HeroState(), HeroState::Idle);
}

TEST_F(TreasureTest, TheHerosTouchStartsTheVictoryAndTheLidOpensAfterAPause) {
  treasure_->transform().SetRotation(12);
  HeroReachesChest();
  EXPECT_EQ(hero_->HeroState(), HeroState::Happy);
  EXPECT_EQ(ChestAnimation(), "close");
  StepSeconds(0.3);
  EXPECT_EQ(ChestAnimation(), "open");
  EXPECT_NEAR(treasure_->transform().rotation(), 0, 0.5f);  // set upright; the hero's push may nudge it
  StepSeconds(0.7);                                         // the opening (0.6 s) is followed by the open idle
  EXPECT_EQ(ChestAnimation(), "idle");
  EXPECT_TRUE(treasure_->skeletonAnimation->GetCurrent(0).loop());
}

TEST_F(TreasureTest, AHeroWalkingUpToTheChestWinsTheLevel) {
  hero_->OnControllMove(true);
  StepSeconds(3);
  EXPECT_EQ(hero_->HeroState(), HeroState::Happy);
  EXPECT_EQ(ChestAnimation(), "idle");
  StepSeconds(2.5);  // the win routine's 0.6 s and 2.4 s
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 1);
}

TEST_F(TreasureTest, LavaAfterTheVictoryIsFixedStillLosesTheLevelAndGrantsNothing) {
  HeroReachesChest();
  StepSeconds(1.0);
  ASSERT_TRUE(hero_->IsWin());
  const std::int32_t coins = SaveLoadData::Data.Coin;
  LavaUnderChest();
  StepSeconds(3.5);
  EXPECT_EQ(hero_->HeroState(), HeroState::DieTreasure);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 0);
  EXPECT_EQ(SaveLoadData::Data.Coin, coins);
}

TEST_F(TreasureTest, LavaShortlyAfterTheTouchBurnsTheChestKillsTheHeroAndTheLidStaysShut) {
  HeroReachesChest();
  ASSERT_EQ(hero_->HeroState(), HeroState::Happy);
  LavaUnderChest();
  Step(2);
  EXPECT_TRUE(treasure_->_isBurn);
  EXPECT_EQ(hero_->HeroState(), HeroState::DieTreasure);
  EXPECT_EQ(ChestAnimation(), "burn");
  EXPECT_FALSE(treasure_->gameObject().GetComponentInChildren<pf::FigureRenderer>(true)->enabled());
  // The smoke rises where the ray down from the chest meets the lava.
  pf::GameObject* smoke = world().Find("FxSmokeLava");
  ASSERT_NE(smoke, nullptr);
  EXPECT_NEAR(smoke->transform().position().x, treasure_->transform().position().x, 0.05f);
  EXPECT_LT(smoke->transform().position().y, 0.25f);

  StepSeconds(0.5);
  EXPECT_EQ(ChestAnimation(), "burn");  // the opening routine gave up after its wait
  EXPECT_EQ(pool().idleCount("Fx/FxSmokeLava"), 0u);
  StepSeconds(0.3);
  EXPECT_EQ(pool().idleCount("Fx/FxSmokeLava"), 1u);
}

TEST_F(TreasureTest, FireBurnsTheChestInFlamesAndABurntChestIgnoresEverythingAfter) {
  TaggedTrigger("Fire", {1.5f, 0.4f}, 0.3f);
  Step(2);
  EXPECT_TRUE(treasure_->_isBurn);
  EXPECT_EQ(hero_->HeroState(), HeroState::DieTreasure);
  EXPECT_EQ(ChestAnimation(), "burn");
  EXPECT_TRUE(treasure_->gameObject().GetComponentInChildren<pf::FigureRenderer>(true)->enabled());
  pf::GameObject* flames = world().Find("FxChestBurn");
  ASSERT_NE(flames, nullptr);
  EXPECT_NEAR(flames->transform().position().x, 1.5f, 0.05f);

  LavaUnderChest();
  Step(2);
  EXPECT_EQ(world().Find("FxSmokeLava"), nullptr);
  StepSeconds(0.7);
  EXPECT_EQ(pool().idleCount("Fx/FxChestBurn"), 1u);
}

TEST_F(TreasureTest, ALockedHeroDoesNotWinUntilALaterTouch) {
  hero_->IsLock = true;
  HeroReachesChest();
  EXPECT_NE(hero_->HeroState(), HeroState::Happy);
  hero_->transform().SetPosition({-2, 0});
  Step(2);
  hero_->IsLock = false;
  HeroReachesChest();
  EXPECT_EQ(hero_->HeroState(), HeroState::Happy);
}

TEST_F(TreasureTest, AHeroTakenAwayAndBroughtBackDuringTheVictoryStillWinsOnTime) {
  HeroReachesChest();
  ASSERT_EQ(hero_->HeroState(), HeroState::Happy);
  // Every 0.3 s a carrier snatches him off and drops him back at the chest: each return
  // is a new touch, and none may start the victory over.
  for (int i = 0; i < 3; ++i) {
    StepSeconds(0.15);
    hero_->LockPipeActive();
    hero_->transform().SetPosition({-2, 0});
    Step(2);
    hero_->UnLockPipe();
    HeroReachesChest();
  }
  StepSeconds(0.2);
  EXPECT_TRUE(hero_->IsWin());
}

TEST_F(TreasureTest, ADeadHeroReachingTheChestWinsNothing) {
  hero_->KillByTrap();
  HeroReachesChest();
  StepSeconds(0.4);
  EXPECT_EQ(hero_->HeroState(), HeroState::Die);
  EXPECT_EQ(ChestAnimation(), "close");
}

TEST_F(TreasureTest, ACarrierFreezesTheChestAndLetsItGoFree) {
  pf::GameObject& bubble = world().CreateObject("Bubble");
  bubble.transform().SetPosition({1.5f, 1});
  treasure_->LockObject();
  treasure_->transform().SetParent(&bubble.transform());
  bubble.transform().SetPosition({1.5f, 3});  // the bubble rises with it
  auto* body = treasure_->gameObject().GetComponent<pf::Rigidbody2D>();
  EXPECT_TRUE(treasure_->isLock);
  EXPECT_EQ(body->bodyType(), pf::RigidbodyType2D::Kinematic);
  EXPECT_EQ(body->velocity(), (pf::Vec2{0, 0}));
  const float heldAt = treasure_->transform().position().y;
  EXPECT_GT(heldAt, 1.5f);
  Step(20);
  EXPECT_FLOAT_EQ(treasure_->transform().position().y, heldAt);  // no falling while held

  treasure_->UnLockObject();
  EXPECT_FALSE(treasure_->isLock);
  EXPECT_EQ(body->bodyType(), pf::RigidbodyType2D::Dynamic);
  EXPECT_EQ(treasure_->transform().parent(), nullptr);
  Step(20);
  EXPECT_LT(treasure_->transform().position().y, heldAt);
}

}  // namespace
}  // namespace pinfall
