// SteeringWheel2: the canvas wheel turned by a finger round its centre, held within its
// largest turn, and springing back to centre at its release speed.
#include "game/level/rotation/steering_wheel2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

constexpr float kPi = 3.14159265358979f;

class SteeringWheel2Test : public test::GameTestEngine {
 protected:
  void MakeWheel(const std::string& fields = "") {
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"camera","name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera","size":6.4}]},
      {"id":"canvas","name":"Canvas","components":[{"type":"Canvas"}],
       "children":[{"id":"picture","name":"WheelPicture","components":[
         {"type":"RectTransform","sizeDelta":[400,400],"anchoredPosition":[0,-200]},{"type":"Image"}]}]},
      {"id":"driver","name":"Driver","components":[{"type":"SteeringWheel2","UI_Element":"picture")" +
                                       fields + R"(}]}]})"));
    wheel_ = world().FindObjectOfType<SteeringWheel2>();
    ASSERT_TRUE(wheel_);
    Step();
    centre_ = world().Find("WheelPicture")->GetComponent<pf::RectTransform>()->ScreenPosition();
  }
  // The window pixel `pixels` from the wheel centre on the game screen, at `degrees`
  // clockwise from straight up.
  pf::Vec2 Around(float degrees, float pixels = 40.0f) {
    const pf::Vec2 screen =
        centre_ + pf::Vec2{pixels * std::sin(degrees * kPi / 180.0f), pixels * std::cos(degrees * kPi / 180.0f)};
    return pf::Input::Of(engine()).ScreenToWindow(screen);
  }
  void Push(pf::InputEventType type, pf::Vec2 window) {
    pf::Input::Of(engine()).Push({type, window, {}});
    Step();
  }
  // Presses straight up and turns clockwise through `degrees`, in steps of 30 at most.
  void Turn(float degrees) {
    Push(pf::InputEventType::PointerDown, Around(0));
    const int steps = static_cast<int>(std::ceil(std::fabs(degrees) / 30.0f));
    for (int i = 1; i <= steps; ++i) Push(pf::InputEventType::PointerMove, Around(degrees * i / steps));
  }
  float PictureAngle() { return world().Find("WheelPicture")->transform().localRotation(); }

  SteeringWheel2* wheel_ = nullptr;
  pf::Vec2 centre_;
};

TEST_F(SteeringWheel2Test, AtStartItListensToItsPicturesPressDragAndRelease) {
  MakeWheel();
  pf::EventTrigger* trigger = world().Find("WheelPicture")->GetComponent<pf::EventTrigger>();
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(trigger->WantsDrag());
  EXPECT_TRUE(wheel_->rectT.Get());
}

TEST_F(SteeringWheel2Test, ReleasedAt150DegreesItReturnsToCentreInThreeQuartersOfASecond) {
  MakeWheel();
  Turn(150);
  EXPECT_TRUE(wheel_->wheelBeingHeld);
  EXPECT_NEAR(wheel_->GetAngle(), 150.0f, 1.0f);
  EXPECT_NEAR(PictureAngle(), -150.0f, 1.0f);  // clockwise on the screen
  EXPECT_NEAR(wheel_->GetClampedValue(), 0.75f, 0.01f);
  Push(pf::InputEventType::PointerUp, Around(150));
  EXPECT_FALSE(wheel_->wheelBeingHeld);
  StepSeconds(0.7 - 1.0 / 60);
  EXPECT_GT(wheel_->GetAngle(), 0.0f);
  EXPECT_LT(wheel_->GetAngle(), 15.0f);
  StepSeconds(0.1);
  EXPECT_EQ(wheel_->GetAngle(), 0.0f);  // lands on centre without overshooting
  EXPECT_EQ(PictureAngle(), 0.0f);
}

TEST_F(SteeringWheel2Test, ATurnIsHeldWithinTheLargestAngleEitherWay) {
  MakeWheel(R"(,"maximumSteeringAngle":100)");
  Turn(150);
  EXPECT_FLOAT_EQ(wheel_->GetAngle(), 100.0f);
  EXPECT_FLOAT_EQ(wheel_->GetClampedValue(), 1.0f);
  Push(pf::InputEventType::PointerUp, Around(150));
  StepSeconds(1.0);

  Turn(-150);  // anticlockwise, round the left side
  EXPECT_FLOAT_EQ(wheel_->GetAngle(), -100.0f);
  EXPECT_FLOAT_EQ(wheel_->GetClampedValue(), -1.0f);
}

TEST_F(SteeringWheel2Test, NearTheCentreTheFingerTurnsNothing) {
  MakeWheel();
  Push(pf::InputEventType::PointerDown, Around(0, 15));
  Push(pf::InputEventType::PointerMove, Around(60, 15));
  Push(pf::InputEventType::PointerMove, Around(120, 15));
  EXPECT_EQ(wheel_->GetAngle(), 0.0f);
  Push(pf::InputEventType::PointerMove, Around(150, 40));  // out again: only the step from here counts
  EXPECT_NEAR(wheel_->GetAngle(), 30.0f, 1.0f);
}

}  // namespace
}  // namespace pinfall
