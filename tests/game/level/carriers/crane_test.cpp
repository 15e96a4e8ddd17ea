// Crane: repeats of the last state are ignored, a reversal takes the time of the way
// already covered, and the wheels turn with the chain.
#include "game/level/carriers/crane.h"

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class CraneTest : public test::GameTestEngine {
 protected:
  // Chain rests at y = 0 (off) and goes down to y = -2 (on) in 2 s.
  Crane& MakeCrane() {
    EXPECT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"crane","name":"Crane","components":[{"type":"Crane","wheel":"w1","wheel2":"w2","chainObject":"chain",
        "chainMoveOn":-2,"chainMoveOff":0,"actionTime":2}]},
      {"id":"w1","name":"W1","parent":"crane"},{"id":"w2","name":"W2","parent":"crane"},
      {"id":"chain","name":"Chain","parent":"crane"}]})"));
    Step();
    return *world().FindObjectOfType<Crane>();
  }
  static float ChainY(const Crane& crane) { return crane.chainObject->localPosition().y; }
};

TEST_F(CraneTest, TurningOffFirstIsIgnoredBecauseTheCraneStartsOff) {
  Crane& crane = MakeCrane();
  crane.OnSwitchLeverChangeDone(false);
  EXPECT_FALSE(crane.chainMoveTweener.IsActive());
  EXPECT_FALSE(crane.wheelRotateTweener.IsActive());
}

TEST_F(CraneTest, AFullTravelMovesTheChainAndTurnsBothWheelsInActionTime) {
  Crane& crane = MakeCrane();
  crane.OnSwitchLeverChangeDone(true);
  StepSeconds(1.0);
  EXPECT_NEAR(ChainY(crane), -1.0f, 0.05f);
  EXPECT_NEAR(crane.wheel->localRotation(), 50.0f, 2.0f);
  StepSeconds(1.05);
  EXPECT_FLOAT_EQ(ChainY(crane), -2.0f);
  EXPECT_FLOAT_EQ(crane.wheel->localRotation(), 100.0f);
  EXPECT_FLOAT_EQ(crane.wheel2->localRotation(), 100.0f);
  // A repeat of "on" starts nothing new.
  crane.OnSwitchLeverChangeDone(true);
  EXPECT_FALSE(crane.chainMoveTweener.IsActive());
}

TEST_F(CraneTest, ALeverReversedAtThirtyPercentComesBackInThreeTenthsOfTheTime) {
  Crane& crane = MakeCrane();
  crane.OnSwitchLeverChangeDone(true);
  StepSeconds(0.6);  // 30 % of the way: y = -0.6
  ASSERT_NEAR(ChainY(crane), -0.6f, 0.05f);
  const float p = -ChainY(crane) / 2.0f;
  crane.OnSwitchLeverChangeDone(false);
  EXPECT_NEAR(crane.chainMoveTweener.Duration(), 2.0f * p, 1e-4f);
  StepSeconds(2.0 * p + 0.05);
  EXPECT_FLOAT_EQ(ChainY(crane), 0.0f);
  EXPECT_FLOAT_EQ(crane.wheel->localRotation(), 0.0f);
}

}  // namespace
}  // namespace pinfall
