// ButtonLookLv23: the latch a control turns, with a springy settle.
#include "game/level/mechanisms/button_look_lv23.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class ButtonLookLv23Test : public test::GameTestEngine {};

TEST_F(ButtonLookLv23Test, TheLatchOvershootsAndSettlesOnTheAngleOfTheState) {
  ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
    {"id":"latch","name":"Latch","components":[
      {"type":"ButtonLookLv23","Angle1":90,"Angle2":0,"timeMove":0.5,"TargetAngle":"latch"}]}]})"));
  ButtonLookLv23& look = *world().FindObjectOfType<ButtonLookLv23>();
  look.ChangeAngleDone(true);
  float most = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    most = std::max(most, look.TargetAngle->localRotation());
  }
  EXPECT_GT(most, 90.0f);  // the elastic ease passes the angle before settling
  EXPECT_FLOAT_EQ(look.TargetAngle->localRotation(), 90.0f);
  look.ChangeAngleDone(false);
  StepSeconds(0.6);
  EXPECT_NEAR(look.TargetAngle->localRotation(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace pinfall
