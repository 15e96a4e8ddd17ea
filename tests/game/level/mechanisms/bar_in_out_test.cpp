// BarInOut: timed slides that restart from where the bar stands, placement from a
// clamped fraction, and the automatic back-and-forth.
#include "game/level/mechanisms/bar_in_out.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class BarInOutTest : public test::GameTestEngine {
 protected:
  // One bar object at local (0, 1) that slides itself; `fields` are extra BarInOut fields.
  BarInOut& MakeBar(const std::string& fields) {
    const std::string text = R"({"scene":"T","objects":[{"id":"bar","name":"Bar","position":[0,1],"z":0.5,
      "components":[{"type":"AudioSource"},
                    {"type":"BarInOut","Bar":"bar","PossIn":0,"PossOut":2)" +
                             fields + R"(}]}]})";
    EXPECT_TRUE(LoadSceneText("T", text));
    BarInOut* bar = world().FindObjectOfType<BarInOut>();
    EXPECT_NE(bar, nullptr);
    return *bar;
  }
  static pf::Vec2 At(BarInOut& bar) { return bar.Bar->localPosition(); }
};

TEST_F(BarInOutTest, ASlideMovesLinearlyToTheRestPositionInMoveTime) {
  BarInOut& bar = MakeBar(R"(,"MoveTime":0.5)");
  bar.ChangInOutBool(false);
  StepSeconds(0.25);
  EXPECT_NEAR(At(bar).x, 1.0f, 0.08f);
  EXPECT_FLOAT_EQ(At(bar).y, 1.0f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(At(bar).x, 2.0f);
  bar.ChangInOutBool_TransY(true);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(At(bar).y, 0.0f);
  EXPECT_FLOAT_EQ(At(bar).x, 2.0f);
}

TEST_F(BarInOutTest, TheSlideSoundPlaysWhileTheBarMovesAndStopsWhenItArrives) {
  BarInOut& bar = MakeBar(R"(,"MoveTime":0.5)");
  pf::AudioSource& source = *bar.audioSource;
  source.clip = pf::AudioSystem::Of(engine()).clips().Find("pin_slide");
  source.loop = true;
  bar.ChangInOutBool(false);
  StepSeconds(0.2);
  EXPECT_TRUE(source.isPlaying());
  StepSeconds(0.4);
  EXPECT_FALSE(source.isPlaying());
}

// A second command restarts from where the bar stands; with SpeedFollowVec the time is
// MoveTime per unit still to go, without it always the full MoveTime.
TEST_F(BarInOutTest, ASecondSlideRestartsFromWhereTheBarStands) {
  struct Case {
    bool speedFollowVec;
    float secondDuration;  // of the way back from x = 1
  };
  for (const Case c : {Case{true, 0.5f}, Case{false, 1.0f}}) {
    SCOPED_TRACE(c.speedFollowVec ? "SpeedFollowVec" : "fixed time");
    BarInOut& bar = MakeBar(std::string(R"(,"MoveTime":)") + (c.speedFollowVec ? "0.5" : "1") +
                            R"(,"SpeedFollowVec":)" + (c.speedFollowVec ? "true" : "false"));
    bar.ChangInOutBool(false);
    StepSeconds(0.5);  // half-way either way: x = 1
    ASSERT_NEAR(At(bar).x, 1.0f, 0.05f);
    bar.ChangInOutBool(true);
    const float from = At(bar).x;
    StepSeconds(c.secondDuration * 0.5);
    EXPECT_NEAR(At(bar).x, from * 0.5f, 0.05f);
    StepSeconds(c.secondDuration * 0.5 + 0.05);
    EXPECT_FLOAT_EQ(At(bar).x, 0.0f);
  }
}

TEST_F(BarInOutTest, WithSpeedFollowVecABarAlreadyInPlaceStaysAtOnce) {
  BarInOut& bar = MakeBar(R"(,"MoveTime":0.5,"SpeedFollowVec":true)");
  bar.ChangInOutBool(true);
  EXPECT_DOUBLE_EQ(bar.barTween.Duration(), 0.0);
  Step();
  EXPECT_FALSE(bar.barTween.IsActive());
  EXPECT_FLOAT_EQ(At(bar).x, 0.0f);
}

TEST_F(BarInOutTest, PlacementClampsTheFractionAndRestoresTheOtherAxes) {
  struct Case {
    float t;
    float x;
  };
  BarInOut& bar = MakeBar("");
  for (const Case c : {Case{-1, 0}, Case{2, 2}, Case{0.25f, 0.5f}, Case{1, 2}}) {
    SCOPED_TRACE(c.t);
    bar.Bar->SetLocalPosition({9, 9});
    bar.Bar->SetLocalZ(3);
    bar.ChangInOutFloat(c.t);
    EXPECT_EQ(At(bar), (pf::Vec2{c.x, 1}));
    EXPECT_FLOAT_EQ(bar.Bar->localZ(), 0.5f);
  }
  bar.ChangInOutFloat_TransY(0.5f);
  EXPECT_EQ(At(bar), (pf::Vec2{2, 1}));  // x keeps the last placement, y is placed
  bar.ChangInOutFloat_TransY(-3);
  EXPECT_EQ(At(bar), (pf::Vec2{2, 0}));
}

TEST_F(BarInOutTest, PlacementDoesNotStopARunningSlide) {
  BarInOut& bar = MakeBar(R"(,"MoveTime":0.5)");
  bar.ChangInOutBool(false);
  Step(3);
  bar.ChangInOutFloat(0);
  EXPECT_TRUE(bar.barTween.IsPlaying());
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(At(bar).x, 2.0f);
}

TEST_F(BarInOutTest, AutomaticModeWithBothAxesSetMovesOnlyAlongX) {
  BarInOut& bar = MakeBar(
      R"(,"MoveTime":0.2,"HaveAutoMoveX":true,"HaveAutoMoveY":true,"TimeStartAutoMove":0.5,"TimeRepeatAutoMove":1)");
  bar.Bar->SetLocalPosition({1, 1});
  StepSeconds(0.4);
  EXPECT_EQ(At(bar), (pf::Vec2{1, 1}));  // nothing before the first tick
  StepSeconds(0.4);
  EXPECT_EQ(At(bar), (pf::Vec2{0, 1}));  // the first automatic move goes to PossIn
  StepSeconds(1.0);
  EXPECT_EQ(At(bar), (pf::Vec2{2, 1}));
  StepSeconds(1.0);
  EXPECT_EQ(At(bar), (pf::Vec2{0, 1}));
}

TEST_F(BarInOutTest, StartingAutomaticModeTwiceKeepsOneTimer) {
  BarInOut& bar = MakeBar(R"(,"MoveTime":0.1,"TimeStartAutoMove":0.5,"TimeRepeatAutoMove":1)");
  bar.Bar->SetLocalPosition({1, 1});
  bar.MoveRepeatY();
  bar.MoveRepeatY();
  StepSeconds(0.8);
  EXPECT_EQ(At(bar), (pf::Vec2{1, 0}));  // one flip: to PossIn, not back out again
}

}  // namespace
}  // namespace pinfall
