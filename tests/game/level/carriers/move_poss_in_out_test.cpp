// MovePossInOut: moves between its two local positions and restarts from where it stands.
#include "game/level/carriers/move_poss_in_out.h"

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Sends a gate out, turns it round halfway and checks that it still lands exactly on its inner
// position.
class MovePossInOutTest : public test::GameTestEngine {};

TEST_F(MovePossInOutTest, EachCommandMovesToItsPositionInMoveTimeFromWhereTheTargetStands) {
  ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
    {"id":"frame","name":"Frame","position":[5,5],"components":[
      {"type":"MovePossInOut","Target":"gate","PossIn":[0,0],"PossOut":[2,-2],"MoveTime":0.4}]},
    {"id":"gate","name":"Gate","parent":"frame"}]})"));
  Step();
  MovePossInOut& mover = *world().FindObjectOfType<MovePossInOut>();
  pf::Transform& gate = *mover.Target;

  // false picks PossOut, so half of the 0.4 s takes the gate from (0, 0) to about (1, -1).
  mover.ChangInOutBool(false);
  StepSeconds(0.2);
  EXPECT_NEAR(gate.localPosition().x, 1.0f, 0.06f);
  EXPECT_NEAR(gate.localPosition().y, -1.0f, 0.06f);
  const pf::Vec2 from = gate.localPosition();
  // Reversed near x = 1, the gate has about 0.5 left after 0.2 s; a duration cut to the way left
  // would already have it at 0.
  mover.ChangInOutBool(true);
  StepSeconds(0.2);
  EXPECT_NEAR(gate.localPosition().x, from.x * 0.5f, 0.06f) << "the whole MoveTime for the way back";
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(gate.localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(gate.localPosition().y, 0.0f);
  // Local 0 under the frame at (5, 5) is world 5, which shows the positions are taken as local.
  EXPECT_FLOAT_EQ(gate.position().x, 5.0f);
}

}  // namespace
}  // namespace pinfall
