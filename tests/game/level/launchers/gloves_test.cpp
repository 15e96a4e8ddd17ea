// Boxing gloves: a punch per command with 0.3 s of push, the rock-ball glove's smash and
// the glove that punches the hero as he walks in.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/scene/transform.h"
#include "game/hero/hero_controller.h"
#include "game/level/launchers/glover_default.h"
#include "game/level/launchers/glover_lv43.h"
#include "tests/game/level/launchers/launchers_test_world.h"

namespace pinfall {
namespace {

using GlovesTest = test::LaunchersTestWorld;

TEST_F(GlovesTest, EachCommandPunchesWithAFreshThreeTenthsOfASecondOfPush) {
  // The rock lies 0.9 to the glove's right and rests there for half a second first, so any speed
  // it shows after the punch comes from the push area.
  MakeLevel(R"(,{"id":"glove","template":"Launchers/GloverDefault","position":[0,0.3]},
    {"id":"rock","template":"Pipes/RockLv127","name":"Rock","position":[0.9,0.2]})");
  GloverDefault& glove = *world().FindObjectOfType<GloverDefault>();
  pf::Animator& animator = *glove.animator;
  pf::Rigidbody2D& rock = Body("Rock");
  EXPECT_FALSE(glove.pushArea->enabled());
  StepSeconds(0.5);
  EXPECT_NEAR(rock.velocity().x, 0.0f, 1e-3f) << "no push before a punch";

  glove.ChangeGloverDone(true);
  EXPECT_EQ(animator.currentState(), "GloverLv10");
  EXPECT_TRUE(glove.pushArea->enabled());
  StepSeconds(0.2);
  EXPECT_GT(rock.velocity().x, 0.5f) << "shoved away from the glove";
  // The flag has changed but the call punches all the same. This one comes 0.2 s into the first
  // push. If it did not restart the timer, the area would switch off 0.1 s later and the next
  // check, 0.4 s after the first punch, would find it off. 0.35 s after the second punch it has to
  // be off.
  glove.ChangeGloverDone(false);
  EXPECT_LT(animator.stateTime(), 1e-3f) << "the punch starts over";
  StepSeconds(0.2);
  EXPECT_TRUE(glove.pushArea->enabled()) << "the second punch has its own 0.3 s";
  StepSeconds(0.15);
  EXPECT_FALSE(glove.pushArea->enabled());
}

TEST_F(GlovesTest, ARockBallThatHitsTheSmashingGloveIsSentFlyingBack) {
  MakeLevel(R"(,{"id":"glove","template":"Launchers/GloverLv43","position":[0,0.2]},
    {"id":"rock","template":"Pipes/RockLv127","name":"Rock","position":[1.5,0.2]})");
  pf::Rigidbody2D& rock = Body("Rock");
  // At 3 units per second the ball would cover the whole 1.5 units to the glove in 0.5 s, well
  // inside the 1 s limit. Its speed turns positive only once it is sent back.
  rock.SetVelocity({-3, 0});
  ASSERT_TRUE(StepUntil([&] { return rock.velocity().x > 0; }, 1.0));
  // The force of one fixed step: (300, 4) × 0.02 s over its 2 units of mass, on top of a
  // dead stop against the glove.
  EXPECT_NEAR(rock.velocity().x, 3.0f, 0.6f);
  world().FindObjectOfType<GloverLv43>()->ChangeGloverDone(true);
  EXPECT_EQ(world().FindObjectOfType<GloverLv43>()->animator->currentState(), "GloverLv10");
}

TEST_F(GlovesTest, TheHeroPunchingGloveThrowsHimFlatOnceAsHeWalksIn) {
  MakeLevel(R"(,{"id":"glove","template":"Launchers/GloverLv47","position":[2,0.5],"scale":[-1,1]},
    {"id":"hero","template":"Hero","position":[0,0]})");
  HeroController& hero = *HeroController::Instance;
  pf::Animator& animator = *Named("GloverLv47").GetComponent<pf::Animator>();
  EXPECT_NE(animator.currentState(), "GloverLv10");
  hero.OnControllMove(true);
  ASSERT_TRUE(StepUntil([&] { return hero.IsJump; }, 3.0));
  EXPECT_EQ(hero.heroRigidbody->velocity(), (pf::Vec2{20, 0}));
  EXPECT_EQ(animator.currentState(), "GloverLv10");
  // A second punch would start the state over and drop its time to about zero, so a time that has
  // grown after one more frame shows the animation was left running.
  const float punchedAt = animator.stateTime();
  Step();
  EXPECT_GT(animator.stateTime(), punchedAt) << "his other colliders coming in do not punch again";
}

}  // namespace
}  // namespace pinfall
