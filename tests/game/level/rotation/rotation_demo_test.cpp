// A small scene of rotating parts for the eye: the shipped wheel, dragged part of the way
// round, slides a gate and tilts a platform, while a second platform spins by itself.
// It draws without a complaint and leaves a picture beside the test binary
// (rotation-demo.png).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/level/rotation/steering_wheel.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Callback targets refer to objects by "id", while the test looks them up by "name", so the two
// must be changed separately. The wheel hands one fraction to both the gate and the tilting
// platform.
constexpr const char* kDemo = R"({"scene":"Level T","objects":[
  {"id":"camera","name":"Main Camera","tag":"MainCamera",
   "components":[{"type":"Camera","size":6.4,"backgroundColor":"#8FD3F4"},{"type":"PhysicsPointerRaycaster"}]},
  {"id":"floor","name":"Floor","position":[0,-4.6],"components":[
    {"type":"BoxCollider2D","size":[7.2,1.6]},
    {"type":"SpriteRenderer","sprite":"ground","drawMode":"Sliced","size":[7.2,1.6],"order":1}]},
  {"id":"gate","name":"Gate","position":[1.6,-2.6],"components":[
    {"type":"BarInOut","Bar":"gate","PossIn":1.6,"PossOut":3.4}],
   "children":[{"id":"gatePicture","name":"GatePicture","rotation":90,"components":[
     {"type":"SpriteRenderer","sprite":"pin","order":6}]}]},
  {"id":"tilt","name":"Tilt","template":"Mechanisms/RotatingPlatform","position":[0.8,0.6],
   "override":{"RotationAngleController":{"Angle1":0,"Angle2":-40}}},
  {"id":"spin","name":"Spin","template":"Mechanisms/RotatingPlatform","position":[-0.8,3.2],
   "override":{"RotationAngleController":{"AutoRun":true,"SpeedLoop":2}}},
  {"id":"wheel","template":"Mechanisms/SteeringWheel","position":[-1.6,-2.2],
   "override":{"SteeringWheel":{"SteeringWheelChangedCallback":[
     {"target":"gate","call":"BarInOut.ChangInOutFloat"},
     {"target":"tilt","call":"RotationAngleController.ChangeAngleDone"}]}}}
]})";

class RotationDemo : public test::GameTestEngine {};

TEST_F(RotationDemo, TheWheelDrivesAGateAndAPlatformAndLeavesAPicture) {
  // Capturing starts before the scene loads, so messages from loading are included in what is
  // passed on with the picture.
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  // This repeats the wheel's position in the scene text; if one moves, the other must follow, or
  // the finger circles the wrong point.
  const pf::Vec2 centre{-1.6f, -2.2f};
  // Angles run counter-clockwise from the right, on a circle of radius 0.5. Each event gets its
  // own frame, so the wheel sees the drag as a series of small turns.
  auto push = [&](pf::InputEventType type, float degrees) {
    const pf::Vec2 at = centre + pf::Vec2{0.5f * std::cos(degrees * 3.14159265f / 180.0f),
                                          0.5f * std::sin(degrees * 3.14159265f / 180.0f)};
    pf::Input::Of(engine()).Push({type, pf::Camera::Main(world())->WorldToScreen(at), {}});
    Step();
  };
  push(pf::InputEventType::PointerDown, 90);
  // Starting at 80 after the press at 90 makes 26 moves of 5 degrees. Multiples of 5 are exact in
  // a float, so the last move lands on -45.
  for (float a = 80; a >= -45; a -= 5) push(pf::InputEventType::PointerMove, a);  // 135 degrees clockwise
  push(pf::InputEventType::PointerUp, -45);
  StepSeconds(0.5);

  pf::GameObject* gate = world().Find("Gate");
  pf::GameObject* tilted = world().Find("Tilt/Platform");
  ASSERT_TRUE(gate && tilted);
  // The wheel's fraction is one half here: 1.6 + 0.5 * (3.4 - 1.6) = 2.5.
  EXPECT_NEAR(gate->transform().localPosition().x, 2.5f, 0.05f);  // half way out
  // The same half between Angle1 = 0 and Angle2 = -40 gives -20. The float form of ChangeAngleDone
  // places the part by fraction, unlike the bool form, which starts a timed turn.
  EXPECT_NEAR(tilted->transform().localRotation(), -20.0f, 0.5f);

  SaveDemoPicture(log, "rotation-demo.png");
}

}  // namespace
}  // namespace pinfall
