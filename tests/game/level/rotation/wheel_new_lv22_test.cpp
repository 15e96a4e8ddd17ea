// WheelNewLv22: a timed turn the shorter way to one of two angles, and placement from a
// fraction.
#include "game/level/rotation/wheel_new_lv22.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class WheelNewLv22Test : public test::GameTestEngine {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"wheel","name":"Wheel","components":[
        {"type":"WheelNewLv22","Bar":"bar","Angle1":-20,"Angle2":60,"MoveTime":0.4}],
       "children":[{"id":"bar","name":"Bar","rotation":20}]}]})"));
    wheel_ = world().FindObjectOfType<WheelNewLv22>();
    ASSERT_TRUE(wheel_);
    Step();
  }
  float Angle() const { return wheel_->Bar->localRotation(); }
  WheelNewLv22* wheel_ = nullptr;
};

TEST_F(WheelNewLv22Test, ASwitchTurnsItFromWhereItStandsTheShorterWay) {
  EXPECT_FLOAT_EQ(wheel_->angleStart.z, 20.0f);
  wheel_->ChangInOutBool(true);
  StepSeconds(0.2);
  EXPECT_NEAR(Angle(), 0.0f, 3.0f);
  wheel_->ChangInOutBool(false);  // interrupts: from about 0 towards 60
  StepSeconds(0.2);
  EXPECT_NEAR(Angle(), 30.0f, 4.0f);
  StepSeconds(0.25);
  EXPECT_NEAR(Angle(), 60.0f, 1e-3f);
  EXPECT_FLOAT_EQ(wheel_->angleStart.z, 60.0f);

  wheel_->Bar->SetLocalRotation(350.0f);  // -10 the short way round from 60 is through 0
  wheel_->ChangInOutBool(true);
  StepSeconds(0.2);
  const float mid = Angle();
  EXPECT_GT(std::cos((mid + 15.0f) * 3.14159265f / 180.0f), 0.99f);  // near -15 (or 345), not near 165
}

TEST_F(WheelNewLv22Test, AFractionPlacesTheBarAtOnceClampedBetweenItsAngles) {
  struct Case {
    float t, angle;
  };
  for (const Case c : {Case{0.5f, 20}, Case{0, -20}, Case{1.5f, 60}, Case{-3, -20}, Case{0.75f, 40}}) {
    wheel_->ChangInOutFloat(c.t);
    EXPECT_FLOAT_EQ(Angle(), c.angle) << c.t;
  }
}

}  // namespace
}  // namespace pinfall
