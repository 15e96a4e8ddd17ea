// CheckCollision: solid contacts reach the level data's action lists by tag, one enter
// for the first body to land and one exit when the last one is gone.
#include "game/hero/check_collision.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class CheckCollisionProbe final : public pf::Behaviour {
 public:
  std::vector<std::string> calls;
  void Landed() { calls.push_back("landed"); }
  void Gone() { calls.push_back("gone"); }
};

}  // namespace
}  // namespace pinfall

// The scene text finds the probe and its methods through these registered strings, so renaming one
// here means changing the "type" and "call" entries in kScene too.
PF_REGISTER_COMPONENT(pinfall::CheckCollisionProbe) {
  return pf::Describe<pinfall::CheckCollisionProbe>("CheckCollisionProbe")
      .Operation("Landed", &pinfall::CheckCollisionProbe::Landed)
      .Operation("Gone", &pinfall::CheckCollisionProbe::Gone);
}

namespace pinfall {
namespace {

// The ground's top is at y 0.25. Drop1 starts with its underside at 0.85 and Drop2 at 1.35, so
// Drop1 lands first. They fall two units apart with the box between them, so each body meets the
// ground without touching another. The box's tag matches no entry.
constexpr const char* kScene = R"({"scene": "Ground", "objects": [
  {"id": "probe", "name": "Probe", "components": [{"type": "CheckCollisionProbe"}]},
  {"id": "ground", "name": "Ground", "tag": "Ground", "position": [0, 0], "components": [
    {"type": "BoxCollider2D", "size": [6, 0.5]},
    {"type": "CheckCollision", "checkCollisionData": [
      {"TagCompare": "Lava",
       "EnterCallback": [{"target": "probe", "call": "CheckCollisionProbe.Landed"}],
       "ExitCallback": [{"target": "probe", "call": "CheckCollisionProbe.Gone"}]}]}]},
  {"id": "drop1", "name": "Drop1", "tag": "Lava", "position": [-1, 1], "components": [
    {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.15}]},
  {"id": "drop2", "name": "Drop2", "tag": "Lava", "position": [1, 1.5], "components": [
    {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.15}]},
  {"id": "box", "name": "Box", "tag": "BoxWood", "position": [0, 1], "components": [
    {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.4, 0.4]}]}]})";

class CheckCollisionTest : public test::GameTestEngine {};

TEST_F(CheckCollisionTest, LandingDropsOfTheTagGiveOneEnterAndTheLastOneGoneGivesTheExit) {
  ASSERT_TRUE(LoadSceneText("Ground", kScene));
  StepSeconds(1.5);  // both drops and the box come to rest on the ground
  auto* probe = world().FindObjectOfType<CheckCollisionProbe>();
  auto* relay = world().FindObjectOfType<CheckCollision>();
  ASSERT_NE(probe, nullptr);
  // The second landing raises the count from 1 to 2 without another call, because the enter
  // actions run on the step from 0 to 1.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"landed"}));
  EXPECT_EQ(relay->checkCollisionData[0].TriggerTimes, 2);

  // Destroying a resting body has to count as the end of its contact. One drop is still down, so
  // no exit may be heard yet.
  world().Destroy(*world().Find("Drop1"));
  Step(2);
  EXPECT_EQ(probe->calls.size(), 1u);
  world().Destroy(*world().Find("Drop2"));
  Step(2);
  // With the second drop gone nothing tagged Lava is left on the ground, and the exit runs once.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"landed", "gone"}));
}

}  // namespace
}  // namespace pinfall
