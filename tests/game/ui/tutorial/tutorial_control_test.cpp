// The tutorial controllers: the rules they share (which SetCount moves a step, stopping,
// disabling, the common ending, each level's instance) and each level's steps: where the
// hand goes, which gesture it makes, and which inputs each step leaves on.
#include "game/ui/tutorial/tutorial_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/capsule_collider_2d.h"
#include "game/hero/swipe.h"
#include "game/ui/tutorial/tutorial_control_lv0.h"
#include "game/ui/tutorial/tutorial_control_lv1.h"
#include "game/ui/tutorial/tutorial_control_lv2.h"
#include "game/ui/tutorial/tutorial_control_lv3.h"
#include "game/ui/tutorial/tutorial_control_lv4.h"
#include "game/ui/tutorial/tutorial_inputs.h"
#include "tests/game/ui/tutorial/tutorial_test_level.h"

namespace pinfall {
namespace {

// Extra JSON fields for the level 1 controller, pointing it at the lever and the hero. The leading
// comma lets them follow the fields already in the object.
constexpr const char* kLv1Fields = R"(,"SwitchLeverLv1":"target","HeroController":"hero")";

class TutorialControlTest : public test::TutorialTestLevel {
 protected:
  // T may also be the base class TutorialControl, which lets one test handle controllers of
  // different types.
  template <typename T>
  T& Controller() {
    T* controller = world().FindObjectOfType<T>();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }
  // Computed from where the hero stands at the moment of the call, so it stays right while he
  // walks.
  pf::Vec2 AboveHero() const { return HeroAt() + pf::Vec2{0.0f, TutorialControl::kAboveHero}; }
};

// --- Rules every controller shares ---

struct SetCountCase {
  int count;  // Count before the call
  int arg;
  int after;
};

class TutorialSetCount : public TutorialControlTest, public ::testing::WithParamInterface<SetCountCase> {};

// A step is taken only when the argument is exactly Count + 1. Count is set directly to start from
// the wanted step, and level 4 serves merely as a carrier for the shared rule.
TEST_P(TutorialSetCount, OnlyTheNextStepIsTaken) {
  MakeLevel("TutorialControlLv4", R"(,"ButtonSpring":"target")");
  Step(2);
  TutorialControlLv4& tutorial = Controller<TutorialControlLv4>();
  tutorial.Count = GetParam().count;
  tutorial.SetCount(GetParam().arg);
  EXPECT_EQ(tutorial.Count, GetParam().after);
}

// From 0 to 1 and from 1 to 2 are taken; skipping ahead (1 to 3), repeating (1 to 1), going back
// (2 to 1) and a negative step are refused and leave Count alone.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialSetCount,
                         ::testing::Values(SetCountCase{0, 1, 1}, SetCountCase{1, 2, 2}, SetCountCase{1, 3, 1},
                                           SetCountCase{1, 1, 1}, SetCountCase{2, 1, 2}, SetCountCase{0, -1, 0}));

TEST_F(TutorialControlTest, StopTutorialHidesTheHandAndNoStepRunsAfterIt) {
  MakeLevel("TutorialControlLv0");
  StepSeconds(2.6);
  TutorialControlLv0& tutorial = Controller<TutorialControlLv0>();
  ASSERT_TRUE(tutorial.isShowingTutorial);
  ASSERT_TRUE(HandShown());
  tutorial.StopTutorial();
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_FALSE(HandShown());
  tutorial.SetCount(1);
  // Four seconds outlast the three-second wait before the swipe hand, so a step that was still
  // running would have shown it.
  StepSeconds(4);
  EXPECT_FALSE(HandShown()) << "the swipe step never ran";
  // Step 4 is level 0's ending, which turns both inputs on. They are switched off first, so taps
  // coming back would give away that the ending ran.
  tutorial.Count = 4;
  SetTutorialInputs(world(), false, false);
  StepSeconds(1);
  EXPECT_FALSE(Taps()) << "nor the ending";
}

TEST_F(TutorialControlTest, ADisabledControllerRunsNoMoreSteps) {
  MakeLevel("TutorialControlLv0");
  StepSeconds(1);
  TutorialControlLv0& tutorial = Controller<TutorialControlLv0>();
  // Disabled one second in, before the hand is due at 2.5 seconds; the two seconds that follow
  // pass that mark.
  tutorial.SetEnabled(false);
  StepSeconds(2);
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(Taps());
}

// Each controller class has its own static instance, so the check is wrapped in a function to let
// one loop cover all five types.
struct InstanceCase {
  const char* type;
  std::function<bool()> present;
};

TEST_F(TutorialControlTest, EachControllerIsItsLevelsInstanceUntilItsSceneGoes) {
  const InstanceCase cases[] = {
      {"TutorialControlLv0", [] { return static_cast<bool>(TutorialControlLv0::instance); }},
      {"TutorialControlLv1", [] { return static_cast<bool>(TutorialControlLv1::instance); }},
      {"TutorialControlLv2", [] { return static_cast<bool>(TutorialControlLv2::instance); }},
      {"TutorialControlLv3", [] { return static_cast<bool>(TutorialControlLv3::instance); }},
      {"TutorialControlLv4", [] { return static_cast<bool>(TutorialControlLv4::instance); }},
  };
  for (const InstanceCase& c : cases) {
    MakeLevel(c.type);
    EXPECT_TRUE(c.present()) << c.type;
    // Loading an empty scene destroys the controller, and its instance must go empty with it, or
    // the next level would find a stale one.
    ASSERT_TRUE(LoadSceneText("Empty", R"({"scene":"Empty","objects":[]})"));
    EXPECT_FALSE(c.present()) << c.type;
  }
}

// --- Level 0: turning left and right ---

TEST_F(TutorialControlTest, Level0WalksThroughTapSwipeLeftAndSwipeRight) {
  MakeLevel("TutorialControlLv0");
  TutorialControlLv0& tutorial = Controller<TutorialControlLv0>();
  StepSeconds(1);
  EXPECT_FALSE(Taps());
  EXPECT_FALSE(Swipes());
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(tutorial.isShowingTutorial);

  StepSeconds(1.6);  // 2.5 s in: the hand taps the hero
  EXPECT_TRUE(tutorial.isShowingTutorial);
  EXPECT_EQ(tutorial.Count, 0);
  EXPECT_TRUE(HandShown());
  EXPECT_EQ(HandAt(), AboveHero());
  EXPECT_TRUE(Taps());
  EXPECT_FALSE(Swipes());

  // Taps go off within the call itself, while the hand is hidden only when the next frame runs.
  tutorial.SetCount(1);
  EXPECT_FALSE(Taps());
  Step();
  EXPECT_FALSE(HandShown()) << "the player gets three seconds to try alone";
  EXPECT_EQ(HandAt(), HeroAt());
  StepSeconds(3.1);
  EXPECT_TRUE(HandShown());
  EXPECT_LE(HandAt().x, 0.0f) << "swiping left";
  EXPECT_FALSE(Taps());
  EXPECT_TRUE(Swipes());

  // The hero's own turn reports to the tutorial, so Count moves to 2 with no SetCount call from
  // the test; both inputs stay off until the next step.
  hero_->OnControllMove(false);  // the hero turns left
  EXPECT_EQ(tutorial.Count, 2);
  EXPECT_FALSE(Taps());
  EXPECT_FALSE(Swipes());
  Step();
  EXPECT_FALSE(HandShown());

  hero_->OnStop();
  // The right swipe waits two seconds: at 1.9 the hand is still hidden, at 2.1 it shows, and 0.2
  // later it has moved far enough to tell its direction.
  tutorial.SetCount(3);
  StepSeconds(1.9);
  EXPECT_FALSE(HandShown());
  StepSeconds(0.2);
  EXPECT_TRUE(HandShown());
  StepSeconds(0.2);
  EXPECT_GT(HandAt().x, 0.0f) << "swiping right";
  EXPECT_TRUE(Taps());
  EXPECT_TRUE(Swipes());

  // The matching turn leads to step 4, the ending, which on the next frame hides the hand and
  // leaves both inputs on.
  hero_->OnControllMove(true);  // and back to the right
  EXPECT_EQ(tutorial.Count, 4);
  Step();
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_FALSE(HandShown());
  EXPECT_TRUE(Taps());
  EXPECT_TRUE(Swipes());
}

// A turn made at step count, with the tutorial showing or not, and the step expected after it.
struct TurnCase {
  int count;
  Swipe direction;
  bool showing;
  int after;
};

// Only a left turn at step 1 and a right turn at step 3 are taken. The wrong direction, another
// step or a tutorial that is not showing leaves Count and the inputs alone.
TEST_F(TutorialControlTest, Level0TakesOnlyTheTurnItsHandShows) {
  const TurnCase cases[] = {
      {1, Swipe::Left, true, 2}, {1, Swipe::Right, true, 1}, {3, Swipe::Right, true, 4}, {3, Swipe::Left, true, 3},
      {0, Swipe::Left, true, 0}, {2, Swipe::Right, true, 2}, {1, Swipe::Left, false, 1},
  };
  MakeLevel("TutorialControlLv0");
  Step();
  TutorialControlLv0& tutorial = Controller<TutorialControlLv0>();
  for (const TurnCase& c : cases) {
    tutorial.Count = c.count;
    tutorial.isShowingTutorial = c.showing;
    // Both inputs are turned on again for each case, so finding them off can only come from this
    // turn.
    SetTutorialInputs(world(), true, true);
    tutorial.HeroTurned(c.direction);
    EXPECT_EQ(tutorial.Count, c.after) << c.count << " " << SwipeName(c.direction);
    const bool moved = c.after != c.count;
    EXPECT_EQ(Taps(), !moved) << "a taken turn silences taps until the next step";
    EXPECT_EQ(Swipes(), !moved);
  }
}

TEST_F(TutorialControlTest, Level0SkipsTheSwipeWhenThePlayerTurnsBeforeItShows) {
  MakeLevel("TutorialControlLv0");
  StepSeconds(2.6);
  TutorialControlLv0& tutorial = Controller<TutorialControlLv0>();
  tutorial.SetCount(1);
  // The turn comes one second into the three-second wait. The three seconds after it run past the
  // moment the hand was due, and the overtaken step must neither show it nor turn swipes on.
  StepSeconds(1);
  hero_->OnControllMove(false);
  ASSERT_EQ(tutorial.Count, 2);
  StepSeconds(3);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(Swipes());
}

// --- Level 1: the lever ---

TEST_F(TutorialControlTest, Level1SendsTheHeroOffThenPointsAtTheLeverThenAtTheHero) {
  MakeLevel("TutorialControlLv1", kLv1Fields);
  TutorialControlLv1& tutorial = Controller<TutorialControlLv1>();
  // Switched off by the test so that step 2 can be seen turning it on again.
  hero_->_capsuleTrigger->SetEnabled(false);
  // The first frame only switches taps off; the hero sets out and the hand appears on the second.
  Step();
  EXPECT_FALSE(Taps());
  Step();
  EXPECT_TRUE(hero_->IsRun) << "the hero walks by himself";
  EXPECT_TRUE(tutorial.isShowingTutorial);
  EXPECT_TRUE(HandShown());
  EXPECT_EQ(HandAt(), AboveHero());
  EXPECT_TRUE(Taps());
  EXPECT_FALSE(Swipes());
  StepSeconds(0.5);
  EXPECT_GT(HeroAt().x, kHeroAt.x + 0.3f);

  ASSERT_FALSE(TargetCollider().enabled());
  // Step 1 enables the lever's collider and moves the hand there on the next frame, but the hand
  // stays hidden until shortly afterwards, within 0.35 seconds.
  tutorial.SetCount(1);
  Step();
  EXPECT_FALSE(HandShown());
  EXPECT_EQ(HandAt(), kTargetAt);
  EXPECT_TRUE(TargetCollider().enabled()) << "the lever can be worked from now on";
  StepSeconds(0.35);
  EXPECT_TRUE(HandShown());
  EXPECT_EQ(HandAt(), kTargetAt);
  EXPECT_TRUE(Taps());
  EXPECT_TRUE(Swipes());

  // The hand returns to the hero's present place, not to where he started, since he has walked on
  // since then.
  tutorial.SetCount(2);
  Step();
  EXPECT_TRUE(hero_->_capsuleTrigger->enabled());
  EXPECT_EQ(HandAt(), AboveHero());
  EXPECT_TRUE(HandShown());

  tutorial.SetCount(3);
  Step();
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_FALSE(HandShown());
}

// --- Level 2: the switch ---

TEST_F(TutorialControlTest, Level2PointsAtTheSwitchAndAnySetCountTakesTheHandAway) {
  MakeLevel("TutorialControlLv2", R"(,"ButtonSwitch1Lv2":"target")");
  TutorialControlLv2& tutorial = Controller<TutorialControlLv2>();
  Step();
  EXPECT_TRUE(tutorial.isShowingTutorial);
  EXPECT_TRUE(HandShown());
  EXPECT_EQ(HandAt(), kTargetAt);
  EXPECT_TRUE(Taps());
  EXPECT_TRUE(Swipes());

  // Step 5 is refused because Count is 0, so the tutorial must still be running five frames later
  // even though its hand is gone.
  tutorial.SetCount(5);
  EXPECT_EQ(tutorial.Count, 0);
  EXPECT_FALSE(HandShown()) << "even a refused step hides the hand";
  Step(5);
  EXPECT_TRUE(tutorial.isShowingTutorial);

  // Turned off beforehand, so that finding both on shows the ending did it.
  SetTutorialInputs(world(), false, false);
  tutorial.SetCount(1);
  Step();
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_TRUE(Taps()) << "the ending gives both inputs back";
  EXPECT_TRUE(Swipes());
}

// --- Levels 3 and 4: the wheel and the spring button ---

struct GestureCase {
  const char* type;
  const char* fields;
  bool circles;  // else taps
};

class TutorialLateLevels : public TutorialControlTest, public ::testing::WithParamInterface<GestureCase> {};

// Handles both controllers through their base class. Unlike the earlier levels, these leave taps
// and swipes as they find them, both while showing and when ending, and step 1 is already the end.
TEST_P(TutorialLateLevels, ShowTheirGestureLeaveTheInputsAloneAndEnd) {
  const GestureCase& c = GetParam();
  MakeLevel(c.type, c.fields);
  TutorialControl& tutorial = Controller<TutorialControl>();
  Step();
  EXPECT_TRUE(Taps()) << "the inputs stay as the level has them";
  EXPECT_TRUE(Swipes());
  Step();
  EXPECT_TRUE(tutorial.isShowingTutorial);
  EXPECT_TRUE(HandShown());
  StepSeconds(0.6);
  // A circling hand has no fixed position to compare, so its distance from the target is checked
  // against the circle's radius; a tapping hand stays on the target itself.
  if (c.circles) EXPECT_NEAR((HandAt() - kTargetAt).Length(), TutorialHand::kCircleWidth, 1e-4f);
  else EXPECT_EQ(HandAt(), kTargetAt);

  SetTutorialInputs(world(), false, false);
  tutorial.SetCount(1);
  Step();
  EXPECT_FALSE(tutorial.isShowingTutorial);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(Taps()) << "nor does the ending touch them";
}

// The controller's type name doubles as the test's suffix.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialLateLevels,
                         ::testing::Values(GestureCase{"TutorialControlLv3", R"(,"SteeringWheelLv3":"target")", true},
                                           GestureCase{"TutorialControlLv4", R"(,"ButtonSpring":"target")", false}),
                         [](const auto& param) { return std::string(param.param.type); });

}  // namespace
}  // namespace pinfall
