// TankChainLv88: the endless run at Speed periods per second, started once however often
// it is asked, stopped where it stands, and placement from a fraction.
#include "game/level/carriers/tank_chain_lv88.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Checks that the chain's pattern and its gear advance together, one period of offset to one full
// turn, both in the timed run and in direct placement. MakeChain builds a chain with one gear and
// steps once; each test then gives commands and reads the renderer's offset and the gear's angle.
class TankChainLv88Test : public test::GameTestEngine {
 protected:
  TankChainLv88& MakeChain(bool playAwake) {
    EXPECT_TRUE(LoadSceneText("T", std::string(R"({"scene":"T","objects":[
      {"id":"chain","name":"Chain","components":[
        {"type":"SpriteRenderer","sprite":"conveyor","materialOffset":[0.1,0.5]},
        {"type":"TankChainLv88","Speed":0.5,"LstGear":["g1"],"_playAwake":)") +
                                       (playAwake ? "true" : "false") + R"(}]},
      {"id":"g1","name":"G1"}]})"));
    Step();
    return *world().FindObjectOfType<TankChainLv88>();
  }
  static pf::Vec2 Offset(const TankChainLv88& chain) { return chain.chainRenderer->materialOffset; }
};

TEST_F(TankChainLv88Test, ItRunsFromTheStartAtSpeedAndASecondStartDoesNotDoubleIt) {
  TankChainLv88& chain = MakeChain(true);
  // The chain is already running when MakeChain steps, so travel is measured from here and not
  // from the scene's 0.1.
  const float x0 = Offset(chain).x;
  const float a0 = chain.LstGear[0]->localRotation();
  chain.ChangeTankChainRunBool(true);
  StepSeconds(0.5);
  // 0.5 s at 0.5 periods per second is 0.25 of a period, or 90 degrees; a doubled run would give
  // 0.5 and 180.
  EXPECT_NEAR(Offset(chain).x - x0, 0.25f, 0.02f);
  EXPECT_NEAR(chain.LstGear[0]->localRotation() - a0, 90.0f, 7.0f);
  EXPECT_FLOAT_EQ(Offset(chain).y, 0.5f);

  chain.ChangeTankChainRunBool(false);
  const float stopped = Offset(chain).x;
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Offset(chain).x, stopped);
}

TEST_F(TankChainLv88Test, WithoutPlayAwakeItWaitsAndAFractionPlacesIt) {
  TankChainLv88& chain = MakeChain(false);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Offset(chain).x, 0.1f);
  chain.ChangeTankChainRunFloat(2.5f);  // Speed * t = 1.25 periods
  // The pattern shows only the fraction of 1.25, without the starting 0.1, while the gear keeps
  // its whole turn: 1.25 * 360 = 450.
  EXPECT_NEAR(Offset(chain).x, 0.25f, 1e-5f);
  EXPECT_NEAR(chain.LstGear[0]->localRotation(), 450.0f, 1e-3f);
}

}  // namespace
}  // namespace pinfall
