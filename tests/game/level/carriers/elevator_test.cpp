// Elevator: travel times in proportion to the way left, the gear turning with the cabin,
// and the cabin stopping where it stands when a box under it blocks the way down.
#include "game/level/carriers/elevator.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// A lift from the shipped template whose cabin rests "on" at y = 2.4 and "off" at y = 0,
// over a floor whose top is at y = -0.2; `box` adds a crate on the floor in the way.
std::string LiftScene(bool box) {
  std::string text = R"({"scene":"T","objects":[
    {"id":"floor","name":"Floor","tag":"Ground","layer":"Ground","position":[0,-0.7],
     "components":[{"type":"BoxCollider2D","size":[6,1]}]},
    {"id":"lift","template":"Carriers/Elevator","position":[0,0]})";
  if (box)
    text += R"(,{"id":"crate","name":"Crate","tag":"Box","position":[0,0.3],
     "components":[{"type":"Rigidbody2D","bodyType":"Dynamic","mass":1,"freezeRotation":true},
                   {"type":"BoxCollider2D","size":[0.8,0.8]}]})";
  return text + "]}";
}

class ElevatorTest : public test::GameTestEngine {
 protected:
  // With a crate, the cabin starts "on", above it.
  Elevator& MakeLift(bool box) {
    EXPECT_TRUE(LoadSceneText("T", LiftScene(box)));
    if (box) {
      pf::Transform* cabin = world().Find("Elevator/Cabin") ? &world().Find("Elevator/Cabin")->transform() : nullptr;
      EXPECT_NE(cabin, nullptr);
      if (cabin) cabin->SetLocalPosition({0, 2.4f});
    }
    Step();
    Elevator* lift = world().FindObjectOfType<Elevator>();
    EXPECT_NE(lift, nullptr);
    return *lift;
  }
  static float CabinY(const Elevator& lift) { return lift.Bar->localPosition().y; }
};

TEST_F(ElevatorTest, TheProbeIsSizedFromTheCabinCollider) {
  Elevator& lift = MakeLift(false);
  EXPECT_FLOAT_EQ(lift.SizeRayCastHit.x, 1.4f * 0.95f);
  EXPECT_FLOAT_EQ(lift.SizeRayCastHit.y, 0.3f * 0.5f);
}

TEST_F(ElevatorTest, AReversedTravelTakesTheTimeOfTheWayBackAndTheGearTurnsBothWays) {
  Elevator& lift = MakeLift(false);
  lift.OnSwitchDone(false);  // the lift starts off: a repeat
  EXPECT_FALSE(lift.moveTweener.IsActive());

  lift.OnSwitchDone(true);
  EXPECT_FLOAT_EQ(lift.moveTweener.Duration(), 1.8f);
  StepSeconds(0.9);
  EXPECT_NEAR(CabinY(lift), 1.2f, 0.05f);
  const float gearUp = lift.iconGearn->localRotation();
  EXPECT_LT(gearUp, 0.0f) << "going on turns the gear clockwise";

  lift.OnSwitchDone(false);
  EXPECT_NEAR(lift.iconMovePercent, CabinY(lift) / 2.4f, 1e-5f);
  EXPECT_NEAR(lift.moveTweener.Duration(), 1.8f * lift.iconMovePercent, 1e-4f);
  StepSeconds(0.3);
  EXPECT_GT(lift.iconGearn->localRotation(), gearUp) << "going off turns it back";
  StepSeconds(0.7);
  EXPECT_FLOAT_EQ(CabinY(lift), 0.0f);
}

TEST_F(ElevatorTest, TheSoundLoopsDuringTheTravelAndStopsAtTheEnd) {
  Elevator& lift = MakeLift(false);
  pf::AudioSource& source = *lift.audioSource;
  source.clip = pf::AudioSystem::Of(engine()).clips().Find("pin_slide");
  lift.OnSwitchDone(true);
  StepSeconds(0.5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.loop);
  StepSeconds(1.5);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(ElevatorTest, ABoxUnderTheCabinStopsItAndOnlyTheOppositeCommandMovesItAgain) {
  Elevator& lift = MakeLift(true);
  StepSeconds(0.5);  // the crate settles on the floor, its top at y = 0.6
  lift.OnSwitchDone(true);
  EXPECT_FLOAT_EQ(lift.moveTweener.Duration(), 0.0f) << "already on: no way left to go";
  StepSeconds(0.1);
  ASSERT_FLOAT_EQ(CabinY(lift), 2.4f);

  lift.OnSwitchDone(false);
  StepSeconds(2.0);
  const float stopped = CabinY(lift);
  EXPECT_GT(stopped, 0.6f) << "the cabin stops on the crate instead of going through to 0";
  EXPECT_LT(stopped, 0.95f);
  EXPECT_FALSE(lift.moveTweener.IsActive());
  const pf::GameObject* crate = world().Find("Crate");
  EXPECT_NEAR(crate->transform().position().y, 0.2f, 0.05f) << "the crate is not pushed into the floor";

  lift.OnSwitchDone(false);  // the same command again is ignored
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(CabinY(lift), stopped);

  lift.OnSwitchDone(true);
  EXPECT_NEAR(lift.moveTweener.Duration(), 1.8f * (1.0f - stopped / 2.4f), 1e-4f);
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(CabinY(lift), 2.4f);
}

}  // namespace
}  // namespace pinfall
