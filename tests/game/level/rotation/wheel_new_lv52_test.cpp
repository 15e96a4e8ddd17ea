// wheel_newLv52: the level's hero falls with six times the gravity.
#include "game/level/rotation/wheel_new_lv52.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class WheelNewLv52Test : public test::GameTestEngine {};

// The setting object only has to share a scene with the hero. Nothing in the JSON links the two,
// so the component reaches him by itself within the first frame.
TEST_F(WheelNewLv52Test, WhenTheLevelStartsTheHeroGravityIsRaisedToSix) {
  ASSERT_TRUE(LoadSceneText("Level T", R"({"scene":"Level T","objects":[
    {"id":"hero","template":"Hero","position":[0,0]},
    {"id":"setting","name":"Setting","components":[{"type":"wheel_newLv52"}]}]})"));
  Step();
  HeroController* hero = HeroController::Instance.Get();
  ASSERT_TRUE(hero);
  // The body is checked before it is read, because the next line goes through it.
  ASSERT_TRUE(hero->heroRigidbody.Get());
  EXPECT_FLOAT_EQ(hero->heroRigidbody->gravityScale(), 6.0f);
}

// Two frames are run, so work done after the first frame also meets the empty Instance.
TEST_F(WheelNewLv52Test, WithoutAHeroItDoesNothing) {
  ASSERT_TRUE(LoadSceneText("Level T", R"({"scene":"Level T","objects":[
    {"id":"setting","name":"Setting","components":[{"type":"wheel_newLv52"}]}]})"));
  Step(2);
  EXPECT_FALSE(HeroController::Instance.Get());
}

}  // namespace
}  // namespace pinfall
