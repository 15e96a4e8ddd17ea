// CraneLv3: the chain follows the wheel's fraction only on its own side.
#include "game/level/carriers/crane_lv3.h"

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class CraneLv3Test : public test::GameTestEngine {};

// The wheel's fraction runs the chain's y from chainMoveOn at 0 to chainMoveOff at 1, so 0.5 gives
// 1 + 0.5 * (-3 - 1) = -1.
TEST_F(CraneLv3Test, TheChainFollowsTheWheelOnItsOwnSideOnlyKeepingXAndZ) {
  ASSERT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
    {"id":"crane","name":"Crane","components":[{"type":"CraneLv3","chainObject":"chain",
      "chainMoveOn":1,"chainMoveOff":-3,"Direct_Left_Run":true}]},
    {"id":"chain","name":"Chain","parent":"crane","position":[0.7,1],"z":0.25}]})"));
  Step();
  CraneLv3& crane = *world().FindObjectOfType<CraneLv3>();
  pf::Transform& chain = *crane.chainObject;

  struct Case {
    float percent;
    bool isOn;
    float expectedY;
  };
  // The cases share one crane, so order counts. The second comes from the other side and must
  // leave the chain at -1, where 0.25 would have put it at 0. Fractions outside 0 to 1 are
  // clamped: 1.7 stops at -3 and -1.0 at 1.
  for (const Case c :
       {Case{0.5f, true, -1.0f}, Case{0.25f, false, -1.0f}, Case{1.7f, true, -3.0f}, Case{-1.0f, true, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "percent " << c.percent << " side " << c.isOn);
    crane.OnSteeringWheelChanged(c.percent, c.isOn);
    EXPECT_FLOAT_EQ(chain.localPosition().y, c.expectedY);
    EXPECT_FLOAT_EQ(chain.localPosition().x, 0.7f);
    EXPECT_FLOAT_EQ(chain.localZ(), 0.25f);
  }
}

}  // namespace
}  // namespace pinfall
