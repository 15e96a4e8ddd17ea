// BoxCoin: a bump hops the box and pops one coin effect per coin left; the empty sprite
// shows once the last coin is gone, and each popped coin is paid and saved; monsters standing on the box die, those
// beside it do not. The coin effect ends by leaving its text and going back to the pool.
#include "game/hero/box_coin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "game/core/save_load_data.h"
#include "game/hero/fx_box_coin.h"
#include "game/level/monsters/monster_base.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

/// Stands in for a stompable monster: counts the die jumps the box asks for.
class BoxCoinTestMonster final : public MonsterBase {
 public:
  int dieJumps = 0;
  void MonsterDieJump() override { ++dieJumps; }
  void LockObject() override {}
  void UnLockObject() override {}
};

}  // namespace
}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BoxCoinTestMonster) {
  return pf::Describe<pinfall::BoxCoinTestMonster>("BoxCoinTestMonster")
      .Operation("MonsterDieJump", &pinfall::BoxCoinTestMonster::MonsterDieJump);
}

namespace pinfall {
namespace {

class BoxCoinTest : public test::GameTestEngine {
 protected:
  void SetUp() override {
    pf::GameObject* box = Instantiate("BoxCoin");
    ASSERT_NE(box, nullptr);
    box->transform().SetPosition({0, 0});
    box_ = box->GetComponent<BoxCoin>();
    ASSERT_NE(box_, nullptr);
    Step();
  }
  /// A monster whose collider (a child, as monsters' bodies often are) sits at `at`.
  BoxCoinTestMonster& Monster(const char* name, pf::Vec2 at, int colliders = 1) {
    pf::GameObject& monster = world().CreateObject(name);
    monster.SetTag("Monster");
    monster.transform().SetPosition(at);
    auto& probe = monster.AddComponent<BoxCoinTestMonster>();
    for (int i = 0; i < colliders; ++i) {
      pf::GameObject& part = world().CreateObject("Part", &monster.transform());
      part.SetTag("Monster");
      auto& c = part.AddComponent<pf::BoxCollider2D>();
      c.SetSize({0.3f, 0.3f});
      c.SetIsTrigger(i == 1);
    }
    return probe;
  }
  std::size_t CoinEffects() { return world().FindObjectsOfType<FxBoxCoin>(true).size(); }
  const std::string& Sprite() { return box_->_spriteRenderer->sprite; }

  BoxCoin* box_ = nullptr;
};

TEST_F(BoxCoinTest, TwoBumpsGiveOneCoinTwoHopsAndTheEmptySpriteAfterTheFirst) {
  box_->ActiveBoxCoin();
  EXPECT_EQ(CoinEffects(), 1u);
  EXPECT_EQ(SaveLoadData::Data.Coin, BoxCoin::kCoinsPerPop);
  EXPECT_EQ(Sprite(), "coin_box");
  float highest = 0;
  for (int frame = 0; frame < 15; ++frame) {
    Step();
    highest = std::max(highest, box_->transform().position().y);
  }
  EXPECT_NEAR(highest, BoxCoin::kBumpHeight, 0.1f);  // frames sample the peak
  EXPECT_EQ(box_->transform().position(), (pf::Vec2{0, 0}));
  EXPECT_EQ(Sprite(), "coin_box_empty");

  box_->ActiveBoxCoin();
  highest = 0;
  for (int frame = 0; frame < 15; ++frame) {
    Step();
    highest = std::max(highest, box_->transform().position().y);
  }
  EXPECT_NEAR(highest, BoxCoin::kBumpHeight, 0.1f);  // frames sample the peak
  EXPECT_EQ(box_->transform().position(), (pf::Vec2{0, 0}));
  EXPECT_EQ(CoinEffects(), 1u);  // the same pooled effect, not a second one
  EXPECT_EQ(box_->CountSpawnCoin, -1);
  EXPECT_EQ(SaveLoadData::Data.Coin, BoxCoin::kCoinsPerPop) << "an empty box pays nothing more";
  Restart();
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data.Coin, BoxCoin::kCoinsPerPop) << "the popped coin is saved at once";
}

TEST_F(BoxCoinTest, ABumpDuringABumpRestartsItAndTheBoxStillComesBackToRest) {
  box_->CountSpawnCoin = 3;
  box_->ActiveBoxCoin();
  Step(6);
  ASSERT_GT(box_->transform().position().y, 0.1f);
  box_->ActiveBoxCoin();
  Step(20);
  EXPECT_EQ(box_->transform().position(), (pf::Vec2{0, 0}));
  EXPECT_EQ(Sprite(), "coin_box");  // one coin left
}

TEST_F(BoxCoinTest, ABoxMovedSinceItWasMadeHopsWhereItStands) {
  box_->transform().SetPosition({-2, 2});  // placed by code after it was built
  box_->ActiveBoxCoin();
  Step(20);
  EXPECT_EQ(box_->transform().position(), (pf::Vec2{-2, 2}));

  pf::GameObject& cart = world().CreateObject("Cart");
  cart.transform().SetPosition({-2, 1});
  box_->transform().SetParent(&cart.transform());
  cart.transform().SetPosition({1, 1});  // the cart drives off with the box
  box_->ActiveBoxCoin();
  Step(20);
  EXPECT_EQ(box_->transform().position(), (pf::Vec2{1, 2}));
}

TEST_F(BoxCoinTest, MonstersOnTopDieOnceEachAndMonstersBesideLive) {
  BoxCoinTestMonster& onTop = Monster("OnTop", {0.1f, 0.6f}, 2);
  BoxCoinTestMonster& beside = Monster("Beside", {0.75f, 0.6f});
  BoxCoinTestMonster& above = Monster("Above", {0, 1.2f});
  Step(2);
  box_->ActiveBoxCoin();
  EXPECT_EQ(onTop.dieJumps, 1);
  EXPECT_EQ(beside.dieJumps, 0);
  EXPECT_EQ(above.dieJumps, 0);
}

TEST_F(BoxCoinTest, TheCoinEffectLeavesItsTextAndGoesBackToThePool) {
  auto& pool = *engine().GetSystem<pf::ObjectPool>();
  box_->ActiveBoxCoin();
  pf::GameObject* effect = world().Find("FxBoxCoin");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->transform().position().y, BoxCoin::kCoinRise, 1e-4f);
  StepSeconds(0.5);
  EXPECT_EQ(pool.idleCount("Fx/FxBoxCoin"), 1u);
  pf::GameObject* text = world().Find("FxTextCoin");
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(text->transform().position().y, BoxCoin::kCoinRise, 1e-4f);
  StepSeconds(0.5);
  EXPECT_EQ(pool.idleCount("Fx/FxTextCoin"), 1u);
}

}  // namespace
}  // namespace pinfall
