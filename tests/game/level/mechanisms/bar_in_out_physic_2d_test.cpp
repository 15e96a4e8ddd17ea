// BarInOutPhysic2d: the control's state gives the sign of the body's vertical speed.
#include "game/level/mechanisms/bar_in_out_physic_2d.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Gives a kinematic bar each state in turn, compares the velocity on the component with that on
// its body, and then lets the body travel.
class BarInOutPhysic2dTest : public test::GameTestEngine {};

TEST_F(BarInOutPhysic2dTest, APhysicalBarTakesTheSignOfItsSpeedFromTheState) {
  ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
    {"id":"bar","name":"Bar","components":[{"type":"Rigidbody2D","bodyType":"Kinematic"},
      {"type":"BarInOutPhysic2d","body":"bar","vec":[0.5,-2]}]}]})"));
  BarInOutPhysic2d& bar = *world().FindObjectOfType<BarInOutPhysic2d>();
  bar.ChangInOutBool_TransY(true);
  // The configured y is -2, yet the state true gives +2: only its size counts, while x keeps its
  // own sign.
  EXPECT_EQ(bar.vecMove, (pf::Vec2{0.5f, 2}));
  EXPECT_EQ(bar.body->velocity(), (pf::Vec2{0.5f, 2}));
  bar.ChangInOutBool_TransY(false);
  StepSeconds(0.5);
  EXPECT_EQ(bar.body->velocity(), (pf::Vec2{0.5f, -2}));
  // No time passed while the bar was set to rise, so the whole move is -2 * 0.5 = -1.
  EXPECT_NEAR(bar.transform().position().y, -1.0f, 0.05f);
}

}  // namespace
}  // namespace pinfall
