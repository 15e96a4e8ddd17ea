// The squirrels: one waits idle until started and then runs the way it faces for good,
// at whatever speed was set last; the other runs to its chestnut in a fixed time and
// eats it.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/world.h"
#include "game/level/creatures/squirrel_lv272.h"
#include "game/level/creatures/squirrel_lv96.h"
#include "tests/game/level/creatures/creature_test_world.h"

namespace pinfall {
namespace {

class SquirrelTest : public test::CreatureTestWorld {};

TEST_F(SquirrelTest, ItWaitsUntilStartedThenRunsTheWayItFacesAtTheLatestSpeed) {
  Floor();
  // The x scale of -1 makes the squirrel face left, so a run that ignored its facing would go to
  // the right and fail the sign checks below.
  SquirrelLv96& squirrel = Place<SquirrelLv96>("Creatures/SquirrelLv96", {0, 0}, {-1, 1});
  pf::Rigidbody2D& body = *squirrel.gameObject().GetComponent<pf::Rigidbody2D>();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(body.velocity().x, 0);
  EXPECT_EQ(Playing(squirrel), "Idle");

  squirrel.SquirrelIsRun();
  StepSeconds(0.5);
  EXPECT_TRUE(squirrel.IsRun);
  EXPECT_EQ(Playing(squirrel), "Run");
  EXPECT_NEAR(body.velocity().x, -squirrel.Speed, 1e-4f) << "facing left";
  EXPECT_LT(squirrel.transform().position().x, -0.5f);

  // No step runs between the two readings, so the time must be exactly equal; a run played anew
  // would be back at its beginning.
  const float runTime = squirrel.gameObject().GetComponent<pf::SkeletonAnimation>()->Pose().time;
  squirrel.SquirrelIsRun();
  EXPECT_FLOAT_EQ(squirrel.gameObject().GetComponent<pf::SkeletonAnimation>()->Pose().time, runTime)
      << "a second start does not restart the run";

  // The new speed is given as a plain 3, without a sign. It takes effect during the run and the
  // facing still supplies the direction, hence -3.
  squirrel.SquirrelSpeed(3);
  StepSeconds(0.1);
  EXPECT_NEAR(body.velocity().x, -3, 1e-4f);
  EXPECT_FLOAT_EQ(squirrel._veclocity.x, body.velocity().x);
}

// Speed is a duration here: with 2, the squirrel covers 0.5 or 4 units in the same 2 s, so its
// pace differs eightfold between the cases.
TEST_F(SquirrelTest, ItReachesItsChestnutInSpeedSecondsWhateverTheDistanceAndEatsIt) {
  for (float distance : {0.5f, 4.0f}) {
    ASSERT_TRUE(LoadSceneText("Level T", R"({"scene": "Level T", "objects": [
        {"id": "s", "template": "Creatures/SquirrelLv272",
         "override": {"Squirrel": {"SquirrelLv272": {"Speed": 2}}}}]})"));
    Step();
    SquirrelLv272& squirrel = *world().FindObjectOfType<SquirrelLv272>();
    pf::GameObject& chestnut = *squirrel.ChestNut.Get();
    // The chestnut is moved before the run is started, so that the run is made for this distance.
    chestnut.transform().SetPosition({distance, 0.15f});

    squirrel.SquirrelRun();
    EXPECT_EQ(Playing(squirrel), "Run");
    StepSeconds(1.0);
    // One of the two seconds has passed, so it is halfway, at 0.25 or 2. The tolerance grows with
    // the distance because a step's rounding covers more ground at a faster pace.
    EXPECT_NEAR(squirrel.transform().position().x, distance / 2, 0.05f * distance) << distance;
    EXPECT_TRUE(chestnut.activeSelf()) << distance;
    // In total 2.05 s have now run, just past the arrival.
    StepSeconds(1.05);
    EXPECT_FLOAT_EQ(squirrel.transform().position().x, distance);
    EXPECT_FALSE(chestnut.activeSelf()) << distance;
    EXPECT_EQ(Playing(squirrel), "Test2");
  }
}

}  // namespace
}  // namespace pinfall
