// The dragged wheels, turned with pointer events through the camera's ray caster: the
// shipped wheel driving a bar end to end, how each wheel holds a drag past its end,
// locked directions and multipliers, the two-sided wheel's report, and the sound.
#include "game/level/rotation/steering_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/level/rotation/steering_wheel_lv3.h"
#include "game/level/rotation/steering_wheel_lv5.h"
#include "tests/game/level/rotation/rotation_probe.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

constexpr float kPi = 3.14159265358979f;

class SteeringWheelTest : public test::GameTestEngine {
 protected:
  // A camera, a probe, and `objects` (the wheel at the origin).
  void MakeScene(const std::string& objects) {
    ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"camera","name":"Main Camera","tag":"MainCamera",
       "components":[{"type":"Camera","size":6.4},{"type":"PhysicsPointerRaycaster"}]},
      {"id":"probe","name":"Probe","components":[{"type":"RotationProbe"}]},)" +
                                       objects + "]}"));
    probe_ = world().FindObjectOfType<test::RotationProbe>();
    ASSERT_TRUE(probe_);
    Step();
  }
  // A bare wheel of `type` at the origin, its picture a child, reporting to the probe.
  void MakeWheel(const std::string& type, const std::string& fields, const std::string& call = "Float") {
    MakeScene(R"({"id":"wheel","name":"Wheel","components":[
        {"type":"CircleCollider2D","isTrigger":true,"radius":0.65},
        {"type":"AudioSource","clip":"gear_grind"},
        {"type":")" +
              type + R"(","wheelIcon":"icon")" + fields + R"(,
         "SteeringWheelChangedCallback":[{"target":"probe","call":"RotationProbe.)" +
              call + R"("}]}],
       "children":[{"id":"icon","name":"Icon"}]})");
  }

  pf::Vec2 OnCircle(float degrees) const {
    return {kRadius * std::cos(degrees * kPi / 180.0f), kRadius * std::sin(degrees * kPi / 180.0f)};
  }
  void Push(pf::InputEventType type, pf::Vec2 world) {
    const pf::Vec2 at = pf::Camera::Main(this->world())->WorldToScreen(world);
    pf::Input::Of(engine()).Push({type, at, {}});
  }
  // Presses at `fromDegrees` on a circle round the wheel centre.
  void Press(float fromDegrees) {
    at_ = fromDegrees;
    Push(pf::InputEventType::PointerDown, OnCircle(at_));
    Step();
  }
  // Moves the held finger round the circle by `degrees` (positive counter-clockwise), one
  // frame per step of at most 10 degrees.
  void Drag(float degrees) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / 10.0f)));
    for (int i = 0; i < steps; ++i) {
      at_ += degrees / steps;
      Push(pf::InputEventType::PointerMove, OnCircle(at_));
      Step();
    }
  }
  void Release() {
    Push(pf::InputEventType::PointerUp, OnCircle(at_));
    Step();
  }
  float IconAngle() { return world().Find("Icon")->transform().rotation(); }

  static constexpr float kRadius = 0.5f;
  test::RotationProbe* probe_ = nullptr;
  float at_ = 0.0f;
};

TEST_F(SteeringWheelTest, TheShippedWheelDraggedAQuarterTurnSlidesItsBarAThirdOut) {
  MakeScene(R"(
    {"id":"bar","name":"Bar","position":[0,-2],"components":[
      {"type":"BarInOut","Bar":"bar","PossIn":0,"PossOut":3}]},
    {"id":"wheel","template":"Mechanisms/SteeringWheel","position":[0,0],
     "override":{"SteeringWheel":{
       "SteeringWheelChangedCallback":[{"target":"bar","call":"BarInOut.ChangInOutFloat"},
                                       {"target":"probe","call":"RotationProbe.Float"}],
       "SteeringWheelDown":[{"target":"probe","call":"RotationProbe.Down"}],
       "SteeringWheelUp":[{"target":"probe","call":"RotationProbe.Up"}]}}})");
  pf::Transform& bar = world().Find("Bar")->transform();
  auto* wheel = world().FindObjectOfType<SteeringWheel>();
  ASSERT_TRUE(wheel);
  ASSERT_EQ(probe_->Values("float"), (std::vector<float>{0}));  // the start announcement
  EXPECT_FLOAT_EQ(bar.localPosition().x, 0.0f);

  Press(90);
  EXPECT_TRUE(wheel->isDrag);
  Drag(-90);  // clockwise, from the top to the right
  EXPECT_NEAR(IconAngle(), -90.0f, 0.5f);
  EXPECT_NEAR(bar.localPosition().x, 1.0f, 0.02f);
  Release();
  EXPECT_FALSE(wheel->isDrag);
  EXPECT_NEAR(wheel->lastAngles, -90.0f, 0.5f);

  // A second drag carries on from where the first let go; the bar follows it back.
  Press(0);
  Drag(45);
  EXPECT_NEAR(IconAngle(), -45.0f, 0.5f);
  EXPECT_NEAR(bar.localPosition().x, 0.5f, 0.02f);
  Release();

  const std::vector<std::string> names = probe_->Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "down"), 2);
  EXPECT_EQ(std::count(names.begin(), names.end(), "up"), 2);
  EXPECT_EQ(names.back(), "up");
  const std::vector<float> fractions = probe_->Values("float");
  for (float f : fractions) {
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
}

TEST_F(SteeringWheelTest, ADragPastTheEndIsHeldOrCountedByTheKindOfWheel) {
  struct Case {
    const char* type;
    const char* sound;
    float afterBack20, afterBack50;
  };
  // Clockwise 130 degrees into a 90-degree range, then back counter-clockwise.
  const Case cases[] = {
      {"SteeringWheel", "", -70, -40},                              // answers the reversal at once
      {"SteeringWheelLv5", R"(,"audioSource":"wheel")", -90, -80},  // must first undo the 40 of excess
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MakeWheel(c.type, std::string(R"(,"wheelRotationRange":[0,-90])") + c.sound);
    Press(90);
    Drag(-130);
    EXPECT_NEAR(IconAngle(), -90.0f, 0.5f);
    EXPECT_NEAR(probe_->Values("float").back(), 1.0f, 1e-5f);
    Drag(20);
    EXPECT_NEAR(IconAngle(), c.afterBack20, 0.5f);
    Drag(30);
    EXPECT_NEAR(IconAngle(), c.afterBack50, 0.5f);
    Release();
  }
}

TEST_F(SteeringWheelTest, MultipliersScaleOrLockEachDirection) {
  struct Case {
    const char* speed;
    float afterCounterClockwise, afterClockwise;
  };
  // 30 degrees counter-clockwise, then 30 clockwise, in a range of +-90 from 0.
  const Case cases[] = {
      {R"({"x":1,"y":1})", 30, 0},
      {R"({"x":0,"y":1})", 0, -30},  // counter-clockwise locked
      {R"({"x":1,"y":0})", 30, 30},  // clockwise locked
      {R"({"x":2,"y":1})", 60, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    MakeWheel("SteeringWheelLv5", std::string(R"(,"wheelRotationRange":[-90,90],"audioSource":"wheel",)") +
                                      R"("leverRotationSpeed":)" + c.speed);
    Press(0);
    Drag(30);
    EXPECT_NEAR(IconAngle(), c.afterCounterClockwise, 0.5f);
    Drag(-30);
    EXPECT_NEAR(IconAngle(), c.afterClockwise, 0.5f);
    Release();
  }
}

TEST_F(SteeringWheelTest, TheTwoSidedWheelTurnsTenDegreesAFrameAndReportsItsSide) {
  MakeWheel("SteeringWheelLv3", R"(,"wheelRotationRange":[-80,40])", "FloatBool");
  auto* wheel = world().FindObjectOfType<SteeringWheelLv3>();
  ASSERT_TRUE(wheel);
  EXPECT_TRUE(wheel->_isaudioSourceNotNull);
  EXPECT_TRUE(probe_->calls.empty());  // quiet at start

  Press(0);
  Drag(-8);  // one frame of a small clockwise motion: still ten degrees
  EXPECT_NEAR(IconAngle(), -10.0f, 1e-3f);
  Drag(-30);  // three frames
  EXPECT_NEAR(IconAngle(), -40.0f, 1e-3f);
  ASSERT_FALSE(probe_->calls.empty());
  EXPECT_NEAR(probe_->calls.back().value, 0.5f, 1e-5f);  // -40 of -80
  EXPECT_FALSE(probe_->calls.back().side);

  Drag(60);  // six frames counter-clockwise, onto the other side
  EXPECT_NEAR(IconAngle(), 20.0f, 1e-3f);
  EXPECT_NEAR(probe_->calls.back().value, 0.5f, 1e-5f);  // 20 of 40
  EXPECT_TRUE(probe_->calls.back().side);
  Release();
}

TEST_F(SteeringWheelTest, ItsSoundRunsOnlyWhileTheWheelTurnsInsideItsRange) {
  MakeWheel("SteeringWheelLv5", R"(,"wheelRotationRange":[0,-90],"audioSource":"wheel")");
  pf::AudioSource* sound = world().Find("Wheel")->GetComponent<pf::AudioSource>();
  Press(90);
  EXPECT_TRUE(sound->loop);
  Drag(-30);
  EXPECT_TRUE(sound->isPlaying());
  Step();  // the finger holds still
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_TRUE(sound->isPaused());
  Drag(-30);
  EXPECT_TRUE(sound->isPlaying());
  Drag(-60);  // past the end
  EXPECT_FALSE(sound->isPlaying());
  Release();
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_FALSE(sound->isPaused());
}

}  // namespace
}  // namespace pinfall
