// SwitchLever: the start announcement, the fraction reported at every step of a throw,
// the final state once at its end, and a throw turned back part-way.
#include "game/level/mechanisms/switch_lever.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/game/level/mechanisms/mechanism_probe.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Throws a lever by pointer presses and compares the arm's angle with what the probe hears:
// fractions as floats during the throw, and the final state as a bool. MakeLever has to run first,
// since it fills both pointers and loads the camera that Press needs. A throw lasts 1 s, so the
// seconds stepped read directly as the fraction of the way from the off angle to the on angle.
// Press runs a frame for the pointer down but only queues the release, which the next step
// handles.
class SwitchLeverTest : public test::GameTestEngine {
 protected:
  // The shipped lever at (1, 0) with a 1 s throw, wired to a probe; pressed through the
  // camera's ray caster.
  void MakeLever(const std::string& extra = "") {
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"camera","name":"Main Camera","tag":"MainCamera",
       "components":[{"type":"Camera","size":6.4},{"type":"PhysicsPointerRaycaster"}]},
      {"id":"probe","name":"Probe","components":[{"type":"MechanismProbe"}]},
      {"id":"lever","template":"Mechanisms/Lever","position":[1,0],
       "override":{"SwitchLever":{"leverRotationTime":1)" +
                                       extra + R"(,
         "SwitchLeverChanged":[{"target":"probe","call":"MechanismProbe.Float"}],
         "SwitchLeverChangeDone":[{"target":"probe","call":"MechanismProbe.Bool"}]}}}]})"));
    lever_ = world().FindObjectOfType<SwitchLever>();
    probe_ = world().FindObjectOfType<test::MechanismProbe>();
    ASSERT_TRUE(lever_ && probe_);
    Step();
  }
  void Press() {
    const pf::Vec2 at = pf::Camera::Main(world())->WorldToScreen({1.0f, 0.3f});
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerDown, at, {}});
    Step();
    pf::Input::Of(engine()).Push({pf::InputEventType::PointerUp, at, {}});
  }
  float Angle() const { return lever_->lever->localRotation(); }

  SwitchLever* lever_ = nullptr;
  test::MechanismProbe* probe_ = nullptr;
};

TEST_F(SwitchLeverTest, AtStartTheLeverRestsOffAndAnnouncesZero) {
  MakeLever();
  EXPECT_FLOAT_EQ(Angle(), -85.0f);
  EXPECT_EQ(probe_->Values("float"), (std::vector<float>{0}));
}

TEST_F(SwitchLeverTest, AThrowReportsRisingFractionsAndTheFinalStateOnce) {
  MakeLever();
  probe_->calls.clear();
  Press();
  StepSeconds(1.2);
  EXPECT_TRUE(lever_->isOn);
  EXPECT_FLOAT_EQ(Angle(), 85.0f);
  const std::vector<float> fractions = probe_->Values("float");
  // A 1 s throw spans about 60 frames, so more than 30 reports shows that the fraction is sent
  // along the way and not just at both ends.
  ASSERT_GT(fractions.size(), 30u);
  for (std::size_t i = 1; i < fractions.size(); ++i) EXPECT_GE(fractions[i], fractions[i - 1]);
  EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{1}));
  EXPECT_EQ(probe_->calls.back().name, "bool");  // the final state comes after the last fraction
}

TEST_F(SwitchLeverTest, PressedAgainAtFortyPercentItTurnsBackInFortyPercentOfTheTime) {
  MakeLever();
  Press();
  StepSeconds(0.4 - 1.0 / 60);  // the press itself took a frame
  // Steps are whole frames and land only near 0.4, so the fraction really reached is kept to time
  // the way back.
  const float reached = lever_->leverRotatePercent;
  ASSERT_NEAR(reached, 0.4f, 0.03f);
  // With the first throw's reports gone, the front of the list is the first fraction of the way
  // back.
  probe_->calls.clear();
  Press();
  EXPECT_FALSE(lever_->isOn);
  StepSeconds(reached - 0.05);
  EXPECT_GT(lever_->leverRotatePercent, 0.0f);  // not there yet
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(Angle(), -85.0f);
  const std::vector<float> fractions = probe_->Values("float");
  ASSERT_FALSE(fractions.empty());
  // The return must start from where the arm stood; a jump to the fully on position would report a
  // value near 1 here.
  EXPECT_LE(fractions.front(), reached);
  for (std::size_t i = 1; i < fractions.size(); ++i) EXPECT_LE(fractions[i], fractions[i - 1]);
  EXPECT_FLOAT_EQ(fractions.back(), 0.0f);
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{0}));  // the first throw never completed
}

TEST_F(SwitchLeverTest, SceneSetAnglesTurnTheArmByTheirZOnly) {
  MakeLever(R"(,"leverRotationOff":{"x":10,"y":20,"z":-30},"leverRotationOn":{"z":60})");
  EXPECT_FLOAT_EQ(Angle(), -30.0f);
  Press();
  StepSeconds(0.5 - 1.0 / 60);
  // Half-way from -30 to 60 is -30 + 0.5 * 90 = 15. At a steady rate one frame turns the arm by
  // 1.5 degrees, so the tolerance allows for two frames.
  EXPECT_NEAR(Angle(), 15.0f, 3.0f);
  EXPECT_NEAR(lever_->leverRotatePercent, 0.5f, 0.03f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Angle(), 60.0f);
}

}  // namespace
}  // namespace pinfall
