// FlagController: the flag lands on the first surface of its layers along the line and
// shows itself; a line that meets none of them leaves it where it was.
#include "game/hero/flag_controller.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class FlagControllerTest : public test::GameTestEngine {
 protected:
  void SetUp() override {
    Wall("Ground", {0, -1}, "Ground");
    Wall("Glass", {0, 1}, "Default");  // above the ground, on a layer the flag ignores
    pf::GameObject& flag = world().CreateObject("Flag");
    flag.transform().SetPosition({3, 3});
    flag.transform().SetLocalZ(2);
    flag_ = &flag.AddComponent<FlagController>();
    flag_->LayerHit = pf::LayerMask::GetMask("Ground");
    flag.SetActive(false);
    Step();
  }
  void Wall(const char* name, pf::Vec2 at, const char* layer) {
    pf::GameObject& o = world().CreateObject(name);
    o.SetLayer(pf::LayerMask::NameToLayer(layer));
    o.transform().SetPosition(at);
    o.AddComponent<pf::BoxCollider2D>().SetSize({4, 0.5f});
  }
  FlagController* flag_ = nullptr;
};

TEST_F(FlagControllerTest, AHitPlantsTheFlagOnTheSurfaceAndShowsIt) {
  flag_->SetPossition({0.5f, 3}, {0.5f, -3});
  EXPECT_NEAR(flag_->transform().position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(flag_->transform().position().y, -0.75f, 1e-4f);  // top of the ground, through the glass
  EXPECT_FLOAT_EQ(flag_->transform().localZ(), 0);
  EXPECT_TRUE(flag_->gameObject().activeSelf());
}

TEST_F(FlagControllerTest, AMissLeavesTheFlagWhereItWasAndHidden) {
  flag_->SetPossition({-3, 3}, {3, 3});
  EXPECT_EQ(flag_->transform().position(), (pf::Vec2{3, 3}));
  EXPECT_FALSE(flag_->gameObject().activeSelf());
}

}  // namespace
}  // namespace pinfall
