// TankChain: one stroke per accepted direction (repeats ignored), the gears snapped to
// whole degrees, and placement from a lever's fraction.
#include "game/level/carriers/tank_chain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class TankChainTest : public test::GameTestEngine {
 protected:
  TankChain& MakeChain() {
    EXPECT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"chain","name":"Chain","components":[
        {"type":"SpriteRenderer","sprite":"conveyor","materialOffset":[0,0.25]},
        {"type":"TankChain","RunTime":0.4,"Speed":2,"LstGear":["g1","g2"],"Angle1":0,"Angle2":90.4}]},
      {"id":"g1","name":"G1"},{"id":"g2","name":"G2"}]})"));
    Step();
    return *world().FindObjectOfType<TankChain>();
  }
  static pf::Vec2 Offset(const TankChain& chain) { return chain.chainRenderer->materialOffset; }
};

TEST_F(TankChainTest, AStrokeScrollsThePatternAcrossAndTurnsTheGearsAndARepeatIsIgnored) {
  TankChain& chain = MakeChain();
  chain.TankChainRunBool(true);
  StepSeconds(0.2);
  // Half of the 0.4 s brings x halfway from -2 to 2. A steady scroll from the scene's own x of 0
  // would be near 1 here.
  EXPECT_NEAR(Offset(chain).x, 0.0f, 0.1f);
  EXPECT_FLOAT_EQ(Offset(chain).y, 0.25f) << "y is kept from the start";
  const float gear = chain.LstGear[0]->localRotation();
  EXPECT_FLOAT_EQ(gear, std::round(gear)) << "gears snap to whole degrees";
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(Offset(chain).x, 2.0f);
  EXPECT_FLOAT_EQ(chain.LstGear[1]->localRotation(), 0.0f);

  // The stroke above has recorded its direction, so even this first query reports a repeat.
  EXPECT_TRUE(chain.CheckClickContinuity(true));
  chain.TankChainRunBool(true);
  EXPECT_FALSE(chain.tweenRun.IsActive()) << "a repeat of the last direction starts no stroke";

  chain.TankChainRunBool(false);
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(Offset(chain).x, -2.0f);
  // Angle2 is 90.4, so the end of the stroke is rounded too.
  EXPECT_FLOAT_EQ(chain.LstGear[0]->localRotation(), 90.0f);
}

TEST_F(TankChainTest, ALeverFractionPlacesThePatternAndTheGears) {
  TankChain& chain = MakeChain();
  struct Case {
    float t;
    float offsetX;
    float gear;
  };
  // v = clamp01(t) * 2 * Speed - Speed; the pattern shows frac(v), the gears v turns.
  for (const Case c :
       {Case{0.3f, 0.2f, -288.0f}, Case{1.0f, 0.0f, 720.0f}, Case{-2.0f, 0.0f, -720.0f}, Case{0.6f, 0.4f, 144.0f}}) {
    SCOPED_TRACE(c.t);
    chain.ChangeTankChainRunFloat(c.t);
    // For t = 0.3, v = 0.3 * 4 - 2 = -0.8. The fraction is taken downwards, so the pattern shows
    // 0.2, while the gears turn -0.8 * 360 = -288. For t = -2 the clamp gives v = -2, a whole
    // number, hence offset 0 and -720.
    EXPECT_NEAR(Offset(chain).x, c.offsetX, 1e-4f);
    EXPECT_NEAR(chain.LstGear[0]->localRotation(), c.gear, 1e-3f);
  }
}

}  // namespace
}  // namespace pinfall
