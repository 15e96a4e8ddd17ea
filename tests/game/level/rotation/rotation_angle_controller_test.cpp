// RotationAngleController: the repeat check of the two-angle turns, turns that start from
// the opposite set angle, turns by an amount and to an absolute angle, placement from a
// fraction, the endless spin and the timed swing.
#include "game/level/rotation/rotation_angle_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class RotationAngleControllerTest : public test::GameTestEngine {
 protected:
  // A part turning Angle1 = 30 / Angle2 = 120 in 0.5 s, its target at `start` degrees.
  void MakePart(const std::string& extra = "", float start = 0.0f, bool withSound = true) {
    const std::string sound = withSound ? R"({"type":"AudioSource","clip":"gear_grind"},)" : "";
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"part","name":"Part","components":[)" +
                                       sound + R"(
        {"type":"RotationAngleController","TargetAngle":"blade","Angle1":30,"Angle2":120,"timeMove":0.5)" +
                                       extra + R"(}],
       "children":[{"id":"blade","name":"Blade","rotation":)" +
                                       std::to_string(start) + R"(}]}]})"));
    part_ = world().FindObjectOfType<RotationAngleController>();
    ASSERT_TRUE(part_);
    Step();
  }
  float Angle() const { return part_->TargetAngle->localRotation(); }
  bool Sounding() const { return part_->audioSource && part_->audioSource->isPlaying(); }

  RotationAngleController* part_ = nullptr;
};

TEST_F(RotationAngleControllerTest, AnAcceptedValueIsIgnoredWhenRepeatedEvenAfterItsTurnEnded) {
  MakePart();
  part_->ChangeAngleDone(true);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 30.0f);
  EXPECT_FALSE(part_->isRun);
  EXPECT_TRUE(part_->CheckClickContinuity(true));

  part_->TargetAngle->SetLocalRotation(77.0f);
  part_->ChangeAngleDone(true);  // the repeat: nothing turns
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 77.0f);

  part_->ChangeAngleDone(false);
  Step();
  EXPECT_NEAR(Angle(), 30.0f, 4.0f);  // from the opposite set angle, not from 77
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 120.0f);
}

TEST_F(RotationAngleControllerTest, TheVeryFirstCommandIsTakenThoughItEqualsTheInitialValue) {
  MakePart();
  ASSERT_FALSE(part_->isClick);
  EXPECT_FALSE(part_->CheckClickContinuity(false));
  part_->ChangeAngleDone(false);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 120.0f);
}

TEST_F(RotationAngleControllerTest, ATurnRunsAtAnEvenPaceInWholeDegreesWithItsSound) {
  MakePart();
  part_->ChangeAngleMultiClick(false);
  EXPECT_TRUE(Sounding());
  EXPECT_TRUE(part_->isRun);
  StepSeconds(0.25);
  EXPECT_NEAR(Angle(), 75.0f, 4.0f);  // half of 30 -> 120
  EXPECT_FLOAT_EQ(Angle(), std::round(Angle()));
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Angle(), 120.0f);
  EXPECT_FALSE(part_->isRun);
  EXPECT_FALSE(Sounding());
}

TEST_F(RotationAngleControllerTest, ChangeAngleDoneWaitsForARunningTurnButMultiClickInterruptsIt) {
  MakePart();
  part_->ChangeAngleDone(true);  // 120 -> 30
  StepSeconds(0.25);
  part_->ChangeAngleDone(false);  // refused: a turn runs, and the value is not taken
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Angle(), 30.0f);
  EXPECT_FALSE(part_->CheckClickContinuity(false));

  part_->ChangeAngleMultiClick(false);  // 30 -> 120
  StepSeconds(0.25);
  const float halfWay = Angle();
  ASSERT_GT(halfWay, 50.0f);
  ASSERT_LT(halfWay, 100.0f);
  part_->ChangeAngleMultiClick(true);  // jumps to Angle2 and turns from there
  Step();
  EXPECT_GT(Angle(), 110.0f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 30.0f);
}

TEST_F(RotationAngleControllerTest, ChangeAngle360TurnsOnFromTheAngleShownAndRefusesASecondCall) {
  MakePart("", 350.0f);
  part_->ChangeAngle360(90);
  Step();
  part_->ChangeAngle360(90);  // during the turn: ignored
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 440.0f);
  EXPECT_FLOAT_EQ(std::fmod(Angle(), 360.0f), 80.0f);

  part_->ChangeAngle360(-100);  // from 80, as shown
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), -20.0f);
}

TEST_F(RotationAngleControllerTest, ChangeSetAngleStartsFromTheHalfTurnAngle) {
  MakePart("", 350.0f);
  part_->ChangeSetAngle(30);
  Step();
  EXPECT_LT(Angle(), 0.0f);  // from -10 up to 30, not from 350 down
  EXPECT_FALSE(part_->isRun);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 30.0f);
}

TEST_F(RotationAngleControllerTest, ASetAngleThatCutsATurnShortLeavesThePartFreeToTurnAgain) {
  MakePart();
  part_->ChangeAngleDone(true);
  StepSeconds(0.2);
  part_->ChangeSetAngle(0);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 0.0f);
  EXPECT_FALSE(part_->isRun);
  part_->ChangeAngleDone(false);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 120.0f);
}

TEST_F(RotationAngleControllerTest, AFractionPlacesThePartAtOnceBetweenItsAngles) {
  MakePart("", 0.0f, false);  // no audio source: it turns silently
  struct Case {
    float t, angle;
  };
  for (const Case c : {Case{0.5f, 75}, Case{-1, 30}, Case{2, 120}, Case{0.25f, 52.5f}}) {
    part_->ChangeAngleDone(c.t);
    EXPECT_FLOAT_EQ(Angle(), c.angle) << c.t;
    EXPECT_FLOAT_EQ(part_->startAngle.z, c.angle) << c.t;
  }
  part_->ChangeAngleDone(std::nanf(""));
  EXPECT_FLOAT_EQ(Angle(), 52.5f);
  part_->ChangeAngleMultiClick(true);  // a turn works without a sound too
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 30.0f);
}

TEST_F(RotationAngleControllerTest, AutoRunSpinsEveryFrameUntilStopped) {
  MakePart(R"(,"AutoRun":true,"SpeedLoop":5)");
  const float first = Angle();
  EXPECT_GT(first, 0.0f);
  Step(10);
  EXPECT_NEAR(Angle(), first + 50.0f, 5.0f + 1e-3f);
  part_->ChangeAngleLoop(false);
  const float stopped = Angle();
  Step(10);
  EXPECT_FLOAT_EQ(Angle(), stopped);
  part_->ChangeAngleLoop(true);
  part_->ChangeAngleLoop(true);  // a restart replaces the spin instead of doubling it
  const float restarted = Angle();
  Step(10);
  EXPECT_NEAR(Angle(), restarted + 50.0f, 5.0f + 1e-3f);
}

TEST_F(RotationAngleControllerTest, AutoRepeatSwingsToAngle1FirstThenBackOnItsTimer) {
  MakePart(R"(,"AutoRepeatBool":true,"TimeStartAutoMove":1,"TimeRepeatAutoMove":2)");
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(Angle(), 0.0f);
  StepSeconds(0.7);
  EXPECT_FLOAT_EQ(Angle(), 30.0f);
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(Angle(), 120.0f);
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(Angle(), 30.0f);
}

}  // namespace
}  // namespace pinfall
