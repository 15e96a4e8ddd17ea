// CheckTrigger: the first arrival and the last departure of objects with an entry's tag
// reach the level data's action lists; other tags and other entries stay quiet.
#include "game/hero/check_trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

/// Target of the relay's action lists in the test scene.
class CheckTriggerProbe final : public pf::Behaviour {
 public:
  // One log shared by all the operations, so a test checks the order of calls across entries as
  // well as their number.
  std::vector<std::string> calls;
  void HeroEnter() { calls.push_back("hero enter"); }
  void HeroExit() { calls.push_back("hero exit"); }
  void LavaEnter() { calls.push_back("lava enter"); }
  // The number comes from the action's "arg" in the scene text, which shows that arguments reach
  // the call.
  void Count(int n) { calls.push_back("count " + std::to_string(n)); }
};

}  // namespace
}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::CheckTriggerProbe) {
  return pf::Describe<pinfall::CheckTriggerProbe>("CheckTriggerProbe")
      .Operation("HeroEnter", &pinfall::CheckTriggerProbe::HeroEnter)
      .Operation("HeroExit", &pinfall::CheckTriggerProbe::HeroExit)
      .Operation("LavaEnter", &pinfall::CheckTriggerProbe::LavaEnter)
      .Operation("Count", &pinfall::CheckTriggerProbe::Count);
}

namespace pinfall {
namespace {

// The zone spans -1 to 1 on both axes, and the three bodies start well outside it with gravity
// off, so they move just when a test moves them. Entries 0 and 2 both watch Hero: entry 0 answers
// an arrival with two actions, while a departure runs one action from each of the two entries.
constexpr const char* kScene = R"({"scene": "Relay", "objects": [
  {"id": "probe", "name": "Probe", "components": [{"type": "CheckTriggerProbe"}]},
  {"id": "zone", "name": "Zone", "position": [0, 0], "components": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]},
    {"type": "CheckTrigger", "checkTriggerDatas": [
      {"TagCompare": "Hero",
       "EnterCallback": [{"target": "probe", "call": "CheckTriggerProbe.HeroEnter"},
                         {"target": "probe", "call": "CheckTriggerProbe.Count", "arg": 1}],
       "ExitCallback": [{"target": "probe", "call": "CheckTriggerProbe.HeroExit"}]},
      {"TagCompare": "Lava",
       "EnterCallback": [{"target": "probe", "call": "CheckTriggerProbe.LavaEnter"}]},
      {"TagCompare": "Hero",
       "ExitCallback": [{"target": "probe", "call": "CheckTriggerProbe.Count", "arg": 2}]}]}]},
  {"id": "heroA", "name": "HeroA", "tag": "Hero", "position": [5, 0], "components": [
    {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]},
  {"id": "heroB", "name": "HeroB", "tag": "Hero", "position": [-5, 0], "components": [
    {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]},
  {"id": "rock", "name": "Rock", "tag": "RockBall", "position": [5, 5], "components": [
    {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]}]})";

class CheckTriggerTest : public test::GameTestEngine {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSceneText("Relay", kScene));
    Step();
    probe_ = world().FindObjectOfType<CheckTriggerProbe>();
    relay_ = world().FindObjectOfType<CheckTrigger>();
    ASSERT_NE(probe_, nullptr);
    ASSERT_NE(relay_, nullptr);
  }
  // Places the object at once, with no path in between, then steps twice so that physics can
  // notice the new overlap and report it.
  void MoveTo(const char* name, pf::Vec2 where) {
    world().Find(name)->transform().SetPosition(where);
    Step(2);
  }
  // Empties the log as it reads it, so each expectation covers the calls made since the previous
  // take.
  std::vector<std::string> TakeCalls() { return std::exchange(probe_->calls, {}); }

  CheckTriggerProbe* probe_ = nullptr;
  CheckTrigger* relay_ = nullptr;
};

TEST_F(CheckTriggerTest, TwoHeroesGiveOneEnterOnArrivalAndOneExitWhenTheLastLeaves) {
  MoveTo("HeroA", {0.5f, 0});
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"hero enter", "count 1"}));
  // At x 0.5 and -0.5 with radius 0.2 the heroes are both inside without touching each other.
  MoveTo("HeroB", {-0.5f, 0});
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(relay_->checkTriggerDatas[0].TriggerTimes, 2);

  // The count drops from 2 to 1, so the zone still holds a hero and stays quiet.
  MoveTo("HeroA", {5, 0});
  EXPECT_TRUE(TakeCalls().empty());
  MoveTo("HeroB", {-5, 0});
  // "hero exit" comes from entry 0 and "count 2" from entry 2, in the order the entries are
  // listed.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"hero exit", "count 2"}));
  EXPECT_EQ(relay_->checkTriggerDatas[0].TriggerTimes, 0);

  // The count is back at 0, so this arrival is a first one again and repeats the enter actions.
  MoveTo("HeroB", {0, 0});
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"hero enter", "count 1"}));
}

TEST_F(CheckTriggerTest, ObjectsWithATagNoEntryWatchesAreIgnored) {
  MoveTo("Rock", {0, 0});
  MoveTo("Rock", {5, 5});
  EXPECT_TRUE(TakeCalls().empty());
  for (const CheckTriggerData& entry : relay_->checkTriggerDatas) EXPECT_EQ(entry.TriggerTimes, 0);
}

TEST_F(CheckTriggerTest, ADestroyedHeroCountsAsLeaving) {
  MoveTo("HeroA", {0, 0});
  // Throws away the arrival calls, leaving just what the destruction causes to be compared below.
  TakeCalls();
  world().Destroy(*world().Find("HeroA"));
  Step(2);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"hero exit", "count 2"}));
}

TEST_F(CheckTriggerTest, CodeListenersHearWhichColliderArrivedAndLeft) {
  std::vector<std::string> heard;
  // Entry 1 has no exit actions in the scene text, yet a listener added in code must still hear
  // the departure. That is why the probe logs one call while heard gets two.
  relay_->checkTriggerDatas[1].EnterCallback.AddColliderListener(
      [&](pf::Collider2D& other) { heard.push_back("in " + other.gameObject().name()); });
  relay_->checkTriggerDatas[1].ExitCallback.AddColliderListener(
      [&](pf::Collider2D& other) { heard.push_back("out " + other.gameObject().name()); });
  // The tag changes while the rock is outside, so arrival and departure are both matched as Lava.
  world().Find("Rock")->SetTag("Lava");
  MoveTo("Rock", {0, 0});
  MoveTo("Rock", {5, 5});
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"lava enter"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"in Rock", "out Rock"}));
}

TEST_F(CheckTriggerTest, ADepartureThatWasNeverSeenArrivingDoesNotSwallowTheNextArrival) {
  // The relay was switched off while a hero walked in, so it never counted the arrival.
  relay_->SetEnabled(false);
  MoveTo("HeroA", {0, 0});
  relay_->SetEnabled(true);
  MoveTo("HeroA", {5, 0});
  // The unmatched departure must leave the count at 0. If it fell to -1, the next arrival would
  // bring it to 0 instead of 1 and the enter actions would not run.
  EXPECT_EQ(relay_->checkTriggerDatas[0].TriggerTimes, 0);
  MoveTo("HeroA", {0, 0});
  // The log has not been emptied since the start, so this also shows that neither switching the
  // relay back on nor the unmatched departure called anything.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"hero enter", "count 1"}));
}

}  // namespace
}  // namespace pinfall
