// PinHandle: the shipped pin templates pulled by a tap or a drag through the real pointer
// ray caster; a drag across the pin or against its way does not pull it.
#include "game/level/mechanisms/pin_handle.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/level/mechanisms/bar_in_out.h"
#include "tests/game/level/mechanisms/mechanism_probe.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Sends taps and drags to a pin through the camera's ray caster and checks whether it is pulled,
// which way it slides and what the probe hears. MakePin has to run first: it fills the three
// pointers and wires the pull to both the pin's own BarInOut and the probe. Tap and Drag are built
// on Pointer, which runs a frame for each event, so a drag arrives as separate moves and not as
// one jump. Points are in world units, and an unrotated pin slides out to the left.
class PinHandleTest : public test::GameTestEngine {
 protected:
  // A camera with the ray caster and one pin from `pinTemplate` at (0.5, 1), turned by
  // `rotation`; a probe hears the pin's pull too.
  void MakePin(const std::string& pinTemplate = "Mechanisms/Pin", float rotation = 0) {
    const std::string text = R"({"scene":"T","objects":[
      {"id":"camera","name":"Main Camera","tag":"MainCamera",
       "components":[{"type":"Camera","size":6.4},{"type":"PhysicsPointerRaycaster"}]},
      {"id":"probe","name":"Probe","components":[{"type":"MechanismProbe"}]},
      {"id":"pin","template":")" +
                             pinTemplate + R"(","position":[0.5,1],"rotation":)" + std::to_string(rotation) + R"(,
       "override":{"PinHandle":{"pullEvent":[{"target":"pin","call":"BarInOut.ChangInOutBool"},
                                             {"target":"probe","call":"MechanismProbe.Bool"}]}}}]})";
    ASSERT_TRUE(LoadSceneText("T", text));
    handle_ = world().FindObjectOfType<PinHandle>();
    bar_ = world().FindObjectOfType<BarInOut>();
    probe_ = world().FindObjectOfType<test::MechanismProbe>();
    ASSERT_TRUE(handle_ && bar_ && probe_);
    Step();
  }
  void Pointer(pf::InputEventType type, pf::Vec2 world) {
    const pf::Camera* camera = pf::Camera::Main(this->world());
    pf::Input::Of(engine()).Push({type, camera->WorldToScreen(world), {}});
    Step();
  }
  void Tap(pf::Vec2 world) {
    Pointer(pf::InputEventType::PointerDown, world);
    Pointer(pf::InputEventType::PointerUp, world);
  }
  // Presses at `from`, moves to `to` in five steps, releases there.
  void Drag(pf::Vec2 from, pf::Vec2 to) {
    Pointer(pf::InputEventType::PointerDown, from);
    // Dividing by 5.0f keeps the fraction from being cut to zero by integer division. From (1, 1)
    // to (2, 1) the moves land at x = 1.2, 1.4, 1.6, 1.8 and 2.0, so the last one is already at
    // the release point.
    for (int i = 1; i <= 5; ++i) Pointer(pf::InputEventType::PointerMove, from + (to - from) * (i / 5.0f));
    Pointer(pf::InputEventType::PointerUp, to);
  }
  float BarX() const { return bar_->Bar->localPosition().x; }

  PinHandle* handle_ = nullptr;
  BarInOut* bar_ = nullptr;
  test::MechanismProbe* probe_ = nullptr;
};

TEST_F(PinHandleTest, ATapOnThePinPullsItOutOnce) {
  MakePin();
  Tap({1.2f, 1.05f});
  EXPECT_TRUE(handle_->isPulled);
  StepSeconds(0.28);
  EXPECT_NEAR(BarX(), bar_->PossOut, 0.15f);
  // The bar has moved 2.6 to the left, so the second tap aims at x = -1.4. A tap at the old place
  // would miss the pin and prove nothing.
  Tap({1.2f - 2.6f, 1.0f});  // where the pin stands now
  EXPECT_EQ(probe_->Values("bool"), (std::vector<float>{0}));
}

TEST_F(PinHandleTest, APulledPinStopsCollidingAndSlidesOnOutOfTheView) {
  MakePin();
  pf::GameObject& bar = bar_->Bar->gameObject();
  Tap({1.2f, 1.05f});
  StepSeconds(0.4);
  ASSERT_TRUE(bar.activeSelf());
  for (const pf::Collider2D* collider : bar.GetComponentsInChildren<pf::Collider2D>(true))
    EXPECT_FALSE(collider->enabled()) << "nothing may rest on or bump into a pin that is out";
  // PossOut is local to the pin, which stands at x = 0.5, so the sum is the world x of the out
  // position. A smaller x means the bar has gone further left.
  EXPECT_LT(bar.transform().position().x, 0.5f + bar_->PossOut) << "it goes on the way it came out";
  StepSeconds(2.0);
  EXPECT_FALSE(bar.activeSelf()) << "gone once it has left the view";
  // The camera stands at the origin, so minus its half width is the left edge of the view.
  EXPECT_LT(bar.transform().position().x, -pf::Camera::Main(world())->halfExtents().x);
}

TEST_F(PinHandleTest, ATapBesideThePinDoesNothing) {
  MakePin();
  Tap({1.2f, 1.6f});
  // Half a second gives a wrongly started pull time to show in the bar's position.
  StepSeconds(0.5);
  EXPECT_FALSE(handle_->isPulled);
  EXPECT_FLOAT_EQ(BarX(), bar_->PossIn);
}

TEST_F(PinHandleTest, ADragAlongThePinsWayOutPullsItBeforeTheRelease) {
  MakePin("Mechanisms/PinGold");
  // Drag is not used here because it ends with a release, and the pull has to be seen while the
  // pointer is still down.
  Pointer(pf::InputEventType::PointerDown, {1.0f, 1.0f});
  for (float x : {0.9f, 0.7f, 0.5f}) Pointer(pf::InputEventType::PointerMove, {x, 1.0f});
  EXPECT_TRUE(handle_->isPulled);
  Pointer(pf::InputEventType::PointerUp, {0.5f, 1.0f});
  StepSeconds(0.5);
  EXPECT_LE(BarX(), bar_->PossOut + 1e-4f) << "slid out, and on out of the view";
  EXPECT_EQ(probe_->Values("bool").size(), 1u);
}

TEST_F(PinHandleTest, ADragAcrossOrAgainstThePinLeavesItIn) {
  struct Case {
    const char* name;
    pf::Vec2 to;
  };
  // A new pin is made for each direction, so the first drag cannot affect the second.
  for (const Case c : {Case{"against", {2.0f, 1.0f}}, Case{"across", {1.0f, 2.0f}}}) {
    SCOPED_TRACE(c.name);
    MakePin();
    Drag({1.0f, 1.0f}, c.to);
    EXPECT_FALSE(handle_->isPulled);
  }
}

TEST_F(PinHandleTest, AnUprightPinIsPulledByADragAlongItsTurnedAxis) {
  MakePin("Mechanisms/Pin", 90);     // its way out now points down
  Drag({0.5f, 1.5f}, {0.5f, 2.2f});  // up: against it
  EXPECT_FALSE(handle_->isPulled);
  // The same pin is used again: the refused upward drag must leave it ready for a drag of 0.7
  // down.
  Drag({0.5f, 1.5f}, {0.5f, 0.8f});
  EXPECT_TRUE(handle_->isPulled);
  StepSeconds(0.5);
  // The pin stands at y = 1 and comes out by 2.6, which puts the bar at -1.6. It slides on from
  // there, so any lower value passes as well.
  EXPECT_LE(bar_->Bar->position().y, 1.0f - 2.6f + 1e-4f) << "down its own axis";
  EXPECT_NEAR(bar_->Bar->position().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace pinfall
