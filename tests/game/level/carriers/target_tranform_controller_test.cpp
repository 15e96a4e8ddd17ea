// TargetTranformController: keeps the world offset it started with.
#include "game/level/carriers/target_tranform_controller.h"

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Moves the target through its parent and checks that the follower, which is outside that
// hierarchy, ends up at the same world offset.
class TargetTranformControllerTest : public test::GameTestEngine {};

TEST_F(TargetTranformControllerTest, TheFollowerKeepsItsStartingWorldOffsetFromTheTarget) {
  ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
    {"id":"frame","name":"Frame","position":[1,0],"rotation":90},
    {"id":"lead","name":"Lead","parent":"frame","position":[1,0]},
    {"id":"tail","name":"Tail","position":[3,4],"components":[{"type":"TargetTranformController","Target":"lead"}]}]})"));
  Step();
  const TargetTranformController& follower = *world().FindObjectOfType<TargetTranformController>();
  // The frame's 90 degree turn puts the lead at world (1, 1), so the tail at (3, 4) is (2, 3)
  // away; its local (1, 0) would give (2, 4).
  EXPECT_NEAR(follower._offSetPoss.x, 2.0f, 1e-5f);
  EXPECT_NEAR(follower._offSetPoss.y, 3.0f, 1e-5f);

  world().Find("Frame")->transform().SetPosition({-4, 2});
  // The follower catches up during a frame: the lead is now at (-4, 3), plus (2, 3) gives (-2, 6).
  Step();
  const pf::Vec2 at = follower.transform().position();
  EXPECT_NEAR(at.x, -2.0f, 1e-4f);
  EXPECT_NEAR(at.y, 6.0f, 1e-4f);
}

}  // namespace
}  // namespace pinfall
