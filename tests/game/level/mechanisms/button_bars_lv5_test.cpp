// ButtonBarsLv5: the bar shows its state when enabled, extends and retracts in steps, and
// a call during a change restarts from the full values of the state that change had set.
#include "game/level/mechanisms/button_bars_lv5.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class ButtonBarsLv5Test : public test::GameTestEngine {
 protected:
  // Length 0 (retracted) to 1 in steps of 0.1: ten frames a change.
  ButtonBarsLv5& Make(bool isShow, float startValue0 = 0) {
    EXPECT_TRUE(LoadSceneText("T", std::string(R"({"scene":"T","objects":[
      {"id":"bar","name":"Bar","components":[{"type":"SpriteRenderer","sprite":"platform_wood","drawMode":"Sliced"},
        {"type":"ButtonBarsLv5","spriteRenderer":"bar","barTrans":"end","startValue0":)") +
                                       std::to_string(startValue0) + R"(,"endValueShow":1,"isShow":)" +
                                       (isShow ? "true" : "false") + R"(}]},
      {"id":"end","name":"End","position":[5,0.5],"z":2}]})"));
    return *world().FindObjectOfType<ButtonBarsLv5>();
  }
  float Length() { return world().FindObjectOfType<ButtonBarsLv5>()->spriteRenderer->size.x; }
  pf::Vec2 End() { return world().FindObjectOfType<ButtonBarsLv5>()->barTrans->localPosition(); }
};

TEST_F(ButtonBarsLv5Test, WhenEnabledTheBarShowsItsState) {
  Make(true);
  EXPECT_FLOAT_EQ(Length(), 1.0f);
  EXPECT_EQ(End(), (pf::Vec2{0, 0.5f}));
  Make(false);
  EXPECT_FLOAT_EQ(Length(), 0.0f);
  EXPECT_EQ(End(), (pf::Vec2{-1, 0.5f}));
  EXPECT_FLOAT_EQ(world().FindObjectOfType<ButtonBarsLv5>()->barTrans->localZ(), 0.0f);
}

TEST_F(ButtonBarsLv5Test, EveryCallTogglesStepByStep) {
  ButtonBarsLv5& bar = Make(false);
  bar.BarsChange(false);  // the value is not used
  EXPECT_TRUE(bar.isShow);
  EXPECT_NEAR(Length(), 0.1f, 1e-5f);
  Step(12);
  EXPECT_NEAR(Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(End().x, 0.0f, 1e-5f);
  bar.BarsChange(false);
  Step(12);
  EXPECT_FALSE(bar.isShow);
  EXPECT_NEAR(Length(), 0.0f, 1e-5f);
  EXPECT_NEAR(End().x, -1.0f, 1e-5f);
}

TEST_F(ButtonBarsLv5Test, ACallDuringAnExtensionJumpsToFullyExtendedAndRetracts) {
  ButtonBarsLv5& bar = Make(false);
  bar.BarsChange(true);
  Step(3);
  ASSERT_LT(Length(), 0.6f);
  bar.BarsChange(true);
  EXPECT_FALSE(bar.isShow);
  EXPECT_NEAR(Length(), 0.9f, 1e-5f);  // one step down from fully extended
  EXPECT_NEAR(End().x, -0.1f, 1e-5f);
  Step(12);
  EXPECT_NEAR(Length(), 0.0f, 1e-5f);
  EXPECT_NEAR(End().x, -1.0f, 1e-5f);
}

TEST_F(ButtonBarsLv5Test, WithARetractedLengthTheEndPieceRunsBetweenTheTwoPlacesItIsShownAt) {
  ButtonBarsLv5& bar = Make(false, 0.2f);
  ASSERT_NEAR(End().x, -1.0f, 1e-5f);
  bar.BarsChange(true);
  Step(12);
  EXPECT_NEAR(Length(), 1.0f, 1e-5f);
  EXPECT_NEAR(End().x, -0.2f, 1e-5f);  // where an extended bar is shown
  bar.BarsChange(true);
  EXPECT_NEAR(End().x, -0.3f, 1e-5f);  // one step on from there, not from +0.2
  Step(12);
  EXPECT_NEAR(Length(), 0.2f, 1e-5f);
  EXPECT_NEAR(End().x, -1.0f, 1e-5f);  // where a retracted bar is shown
}

}  // namespace
}  // namespace pinfall
