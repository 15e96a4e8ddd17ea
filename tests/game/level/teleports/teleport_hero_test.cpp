// Teleports in play with the real hero and monsters: the hero walking into a portal and
// out of its exit with the exit rules for his velocity and facing, a closed portal in his
// way, a patrolling mushroom sent through, and the level 5 pipe swallowing him.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/figure_renderer.h"
#include "game/level/monsters/monster_mushroom.h"
#include "game/level/teleports/pipe_teleport_lv5.h"
#include "tests/game/level/teleports/teleport_test_world.h"

namespace pinfall {
namespace {

class TeleportHeroTest : public test::TeleportTestWorld {
 protected:
  static constexpr pf::Vec2 kExit{4, 0};

  // The hero gets one frame to wake before he is told to move. True sends him right, towards the
  // portal at x 0.
  HeroController& WalkingHero() {
    HeroController& hero = MakeHero({-2, 0});
    Step();
    hero.OnControllMove(true);
    return hero;
  }
  // The sign of the x scale is the facing: 1 is right, -1 is left.
  static float Facing(const HeroController& hero) { return hero.transform().localScale().x; }
  static pf::Vec2 Velocity(const HeroController& hero) { return hero.heroRigidbody->velocity(); }
};

TEST_F(TeleportHeroTest, TheHeroWalksIntoAPortalAndOutOfItsExitStillWalking) {
  Floor();
  Portal({0, 0}, kExit);
  HeroController& hero = WalkingHero();
  // A jump within one frame is awaited, not distance covered, because the walk from x -2 would
  // itself pass 1 unit before he reached the portal.
  ASSERT_TRUE(StepUntilJumped(hero.gameObject()));
  EXPECT_NEAR(hero.transform().position().x, kExit.x, 1e-3f);
  EXPECT_NEAR(hero.transform().position().y, kExit.y, 1e-3f);
  const auto* figure = hero.skeletonAnimation->gameObject().GetComponent<pf::FigureRenderer>();
  EXPECT_EQ(figure->maskInteraction, pf::MaskInteraction::VisibleOutsideMask) << "the portal's mask hides him going in";

  StepSeconds(0.5);
  EXPECT_TRUE(hero.IsRun);
  EXPECT_NEAR(Velocity(hero).x, hero.speedHero, 1e-3f);
  // At a walk of about 1.5 units a second, half a second gives 0.75, enough to clear 0.5.
  EXPECT_GT(hero.transform().position().x, kExit.x + 0.5f);
}

TEST_F(TeleportHeroTest, TheExitSetsTheHerosVelocityAndFacingAsTheTeleportSays) {
  struct Case {
    const char* name;
    // When true, the hero leaves with `velocity` in place of his own, which need not be zero: the
    // first case launches him at (2, 3). When false, he keeps the velocity he walked in with.
    bool velocityZero;
    Vector3 velocity;
    bool left;
    pf::Vec2 velocityOut;  // at the exit, before the next step
    bool walksOn;
    float facing;
  };
  // Turning left changes the facing at once but not the velocity. In the second case he is still
  // moving right at 1.5 in the exit frame, and the walk then takes him left.
  const Case cases[] = {
      {"set velocity", true, {2, 3, 0}, false, {2, 3}, false, 1},
      {"turned left", false, {}, true, {1.5f, 0}, true, -1},
      {"turned left and stopped", true, {0, 0, 0}, true, {0, 0}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case keeps the previous hero and portal out of the way.
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
    Floor();
    TeleportController& controller = Controller(Portal({0, 0}, kExit));
    controller.HeroVeclocityZero = c.velocityZero;
    controller.velocityHero = c.velocity;
    controller.HeroDirectLeft = c.left;
    HeroController& hero = WalkingHero();
    ASSERT_TRUE(StepUntilJumped(hero.gameObject()));
    EXPECT_NEAR(Velocity(hero).x, c.velocityOut.x, 0.05f);
    EXPECT_NEAR(Velocity(hero).y, c.velocityOut.y, 0.05f);
    EXPECT_EQ(Facing(hero), c.facing);
    EXPECT_EQ(hero.DirectionHero, c.facing > 0 ? Swipe::Right : Swipe::Left);
    // A replaced velocity comes with the Off state, which is why those cases expect IsRun to be
    // false a second later.
    if (c.velocityZero) {
      EXPECT_EQ(hero.HeroState(), HeroState::Off);
    }

    StepSeconds(1.0);
    EXPECT_EQ(hero.IsRun, c.walksOn);
    const float expectedX = c.walksOn ? c.facing * hero.speedHero : 0.0f;
    // The launched hero is left out, since his sideways speed after a second of flight and landing
    // is not fixed by the case.
    if (c.velocity.x == 0) {
      EXPECT_NEAR(Velocity(hero).x, expectedX, 0.05f);
    }
    // One second at about 1.5 takes him from x 4 to about 2.5, past the limit of 3 and still well
    // short of the entry portal at 0.
    if (c.walksOn) {
      EXPECT_LT(hero.transform().position().x, kExit.x - 1.0f) << "walked back the way it faces";
    }
  }
}

// Unblocked, three seconds of walking would carry him from x -2 to about 2.5. IsRun stays true
// against the wall, so opening the portal is enough to let him in without a new move command.
TEST_F(TeleportHeroTest, AClosedPortalStopsTheHeroUntilItOpens) {
  Floor();
  TeleportInOut& portal = Portal({0, 0}, kExit);
  portal.OpenCloseTeleport(false);
  HeroController& hero = WalkingHero();
  StepSeconds(3);
  EXPECT_LT(hero.transform().position().x, -0.4f) << "the closed portal is a wall";
  EXPECT_GT(hero.transform().position().x, -0.8f) << "he walked up to it";
  EXPECT_TRUE(hero.IsRun);

  portal.OpenCloseTeleport(true);
  ASSERT_TRUE(StepUntilJumped(hero.gameObject(), 1.0f, 60));
  EXPECT_NEAR(hero.transform().position().x, kExit.x, 1e-3f);
}

// No command is given to the mushroom: its own patrol brings it in from x -1.5 and must carry on
// to the right after the exit. The last check keeps it on the floor.
TEST_F(TeleportHeroTest, APatrollingMushroomIsSentToTheExitAndWalksOn) {
  Floor();
  Portal({0, 0}, kExit);
  MonsterMushroom& mushroom = Place<MonsterMushroom>("Monsters/MonsterMushroom", {-1.5f, 0});
  ASSERT_TRUE(StepUntilJumped(mushroom.gameObject()));
  EXPECT_NEAR(mushroom.transform().position().x, kExit.x, 1e-3f);
  StepSeconds(1);
  EXPECT_FALSE(mushroom.IsDie);
  EXPECT_GT(mushroom.transform().position().x, kExit.x + 0.3f);
  EXPECT_NEAR(mushroom.transform().position().y, 0.0f, 0.05f);
}

class PipeTeleportLv5Test : public test::TeleportTestWorld {
 protected:
  // The pipe hangs from (0, 3): its mouth takes a hero walking under it, pulls him up
  // to y 1.4 and lets him out at (2, 0.4).
  PipeTeleportLv5& Pipe() {
    pf::GameObject* root = Instantiate("Teleports/PipeTeleportLv5");
    EXPECT_NE(root, nullptr);
    // The pipe is placed before its first frame, so it wakes where it will hang.
    root->transform().SetPosition({0, 3.0f});
    Step();
    return *root->GetComponent<PipeTeleportLv5>();
  }
};

TEST_F(PipeTeleportLv5Test, TheHeroIsPulledUpIntoThePipeOnceAndLetOutAtItsOtherEnd) {
  Floor();
  PipeTeleportLv5& pipe = Pipe();
  HeroController& hero = MakeHero({-2, 0});
  Step();
  hero.OnControllMove(true);
  // The first jump is the sideways snap to the pipe's x of 0. It is shorter than the default 1
  // unit, so the threshold is 0.3, still far more than a walking frame covers.
  ASSERT_TRUE(StepUntilJumped(hero.gameObject(), 0.3f)) << "lined up under the mouth";
  EXPECT_NEAR(hero.transform().position().x, 0.0f, 1e-3f);
  EXPECT_TRUE(hero.IsLock);
  EXPECT_EQ(hero.HeroState(), HeroState::Off);

  StepSeconds(0.25);
  EXPECT_NEAR(hero.transform().position().x, 0.0f, 1e-3f);
  EXPECT_GT(hero.transform().position().y, 0.5f) << "half-way up";
  EXPECT_LT(hero.transform().position().y, 1.4f);
  // The second jump is the exit, from about (0, 1.4) to (2, 0.4), some 2.2 units. The gradual pull
  // stays below 0.5 a frame and does not count.
  ASSERT_TRUE(StepUntilJumped(hero.gameObject(), 0.5f, 30));
  EXPECT_NEAR(hero.transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(hero.transform().position().y, 0.4f, 0.05f);
  EXPECT_FALSE(hero.IsLock);
  EXPECT_FALSE(pipe.IsPulling());

  // The hero's other colliders met the mouth during the pull; none of that may pull him
  // back after he is out.
  StepSeconds(1.5);
  // The move command from before the pull must not resume, or 1.5 seconds of walking would take
  // him about 2 units on.
  EXPECT_NEAR(hero.transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.05f) << "dropped onto the floor and stayed";
  EXPECT_FALSE(hero.IsLock);
}

TEST_F(PipeTeleportLv5Test, ASwitchedOffPipeLetsTheHeroWalkUnderIt) {
  Floor();
  PipeTeleportLv5& pipe = Pipe();
  pipe.OnOffPipeTelePort(false);
  EXPECT_FALSE(pipe.FxActive->activeSelf());
  HeroController& hero = MakeHero({-2, 0});
  Step();
  hero.OnControllMove(true);
  // At about 1.5 units a second he covers 3.75 from x -2 and ends near 1.75, beyond the mouth.
  StepSeconds(2.5);
  EXPECT_GT(hero.transform().position().x, 1.0f);
  EXPECT_FALSE(hero.IsLock);

  pipe.OnOffPipeTelePort(true);
  EXPECT_TRUE(pipe.FxActive->activeSelf());
  // He is now to the right of the pipe, so he is sent left to pass under the mouth again.
  hero.OnControllMove(false);
  ASSERT_TRUE(StepUntilJumped(hero.gameObject(), 0.3f)) << "on again, it takes him";
  EXPECT_TRUE(hero.IsLock);
}

}  // namespace
}  // namespace pinfall
