// The single bees: who each one stings (its own guards), how BeeLv116 and BeeLv38 chase,
// how BeeLv232 and BeeLv233 roam and dive, BeeLv232's trip before its hunt, BeeLv233
// blown to a new home by a fan, and RandomMovePossBee's waypoints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/nav_agent_2d.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "game/level/bees/bee_lv116.h"
#include "game/level/bees/bee_lv232.h"
#include "game/level/bees/bee_lv233.h"
#include "game/level/bees/bee_lv38.h"
#include "game/level/bees/random_move_poss_bee.h"
#include "tests/game/level/bees/bee_test_world.h"

namespace pinfall {
namespace {

// Turns the frame counts of the loops below into seconds, one Step() being one 60th.
constexpr float kFrame = 1.0f / 60;

class SingleBeesTest : public test::BeeTestWorld {
 protected:
  // Tests that loop over a table of cases load an empty level for each, so no hero, bee or wall of
  // the last case takes part in the next. Hero and bee are therefore made anew after every call.
  void NewLevel() { LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})"); }
  // The bee must carry its agent on its own object; the result is dereferenced without a check.
  static pf::NavAgent2D& Agent(const pf::Behaviour& bee) { return *bee.gameObject().GetComponent<pf::NavAgent2D>(); }
  static pf::Vec2 At(const pf::Behaviour& b) { return b.transform().position(); }
  // The effect stays on after the sting, so this tells whether the bee has stung at all, not
  // whether it is stinging now.
  static bool Stung(const SingleBee& bee) { return bee.BeeAttackFx && bee.BeeAttackFx->activeSelf(); }
};

TEST_F(SingleBeesTest, EachBeeStingsOnlyTheHeroItsGuardsLetThrough) {
  // The order matters: these values index both the stings columns and heroNames.
  enum Hero { Ordinary, Shielded, Locked, Won };
  struct Case {
    const char* bee;
    bool stings[4];  // by Hero
  };
  // The guards differ in both directions. BeeLv38 spares a shielded hero but stings a locked one,
  // BeeLv116 does the opposite, and the two roaming bees spare both. None stings a hero who has
  // won.
  const Case cases[] = {
      {"Bees/BeeLv38", {true, false, true, false}},
      {"Bees/BeeLv116", {true, true, false, false}},
      {"Bees/BeeLv232", {true, false, false, false}},
      {"Bees/BeeLv233", {true, false, false, false}},
  };
  const char* heroNames[] = {"an ordinary hero", "a shielded hero", "a locked hero", "a winning hero"};
  for (const Case& c : cases) {
    for (int h = Ordinary; h <= Won; ++h) {
      SCOPED_TRACE(std::string(c.bee) + " meets " + heroNames[h]);
      NewLevel();
      Floor();
      NavArea();
      HeroController& hero = MakeHero({0, 0});
      Step();
      // The win is earned by touching a real treasure beside him, and is asserted so that the case
      // cannot pass with a hero who has not won.
      if (h == Won) {
        Instantiate("Treasure")->transform().SetPosition({0.2f, 0});
        StepSeconds(0.8);
        ASSERT_TRUE(hero.IsWin());
      }
      // Set before the bee exists, so its first contact already meets the hero in the state under
      // test.
      hero.IsShield = h == Shielded;
      hero.IsLock = h == Locked;
      SingleBee& bee = Place<SingleBee>(c.bee, {0, 0.6f});
      // The bee starts just above the hero, close enough for a sting to show within 0.3 s. The
      // death comes about two seconds after the sting, which is why he is still alive here and is
      // checked again 2 s later.
      StepSeconds(0.3);
      const bool stings = c.stings[h];
      EXPECT_EQ(Stung(bee), stings);
      EXPECT_EQ(HeroShown(hero), !stings) << "the hero vanishes under the sting";
      if (stings) {
        EXPECT_NEAR(bee.BeeAttackFx->transform().position().x, hero.transform().position().x, 0.05f);
      }
      EXPECT_FALSE(hero.IsDie());
      StepSeconds(2.0);
      // Both outcomes share one check: a stung hero is dead by now, and one the guards protect is
      // still alive after the same wait.
      EXPECT_EQ(hero.IsDie(), stings);
      EXPECT_TRUE(HeroShown(hero));
      if (stings) {
        EXPECT_EQ(Playing(bee.skeletonAnimation.Get()), "idle");
        EXPECT_EQ(Stung(bee), true) << "the effect stays, the bee is spent";
      }
    }
  }
}

TEST_F(SingleBeesTest, BeeLv116ChasesTheHeroOverAWallAndStingsHim) {
  Floor();
  NavArea();
  Ground({0, 1}, {0.3f, 2});  // a wall up to y = 2 between them
  HeroController& hero = MakeHero({2, 0});
  BeeLv116& bee = Place<BeeLv116>("Bees/BeeLv116", {-2, 0.6f});
  Step(2);
  EXPECT_EQ(bee.transform().localScale().x, -1) << "faces right, toward the hero";
  // Starts far below the wall, so if the bee never passes over x = 0 the height check fails
  // instead of passing on a leftover value.
  float highestOverWall = -10;
  float stungAt = -1;
  for (int frame = 0; frame < 8 * 60 && stungAt < 0; ++frame) {
    Step();
    // Samples the height only within 0.2 of the wall's centre line, a little more than its half
    // width of 0.15.
    if (std::fabs(At(bee).x) < 0.2f) highestOverWall = std::max(highestOverWall, At(bee).y);
    if (Stung(bee)) stungAt = static_cast<float>(frame) * kFrame;
  }
  ASSERT_GT(stungAt, 0) << "never reached the hero";
  EXPECT_GT(highestOverWall, 2.0f) << "it went over the wall";
  EXPECT_TRUE(hero.IsLock);
  // A little more than the two seconds between sting and death.
  StepSeconds(2.1);
  EXPECT_TRUE(hero.IsDie());
}

TEST_F(SingleBeesTest, BeeLv38FliesToItsTargetBeforeItChasesTheHero) {
  Floor();
  NavArea();
  HeroController& hero = MakeHero({2, 0});
  pf::GameObject& target = Point("Target1", {-2.5f, 4});
  BeeLv38& bee = Place<BeeLv38>("Bees/BeeLv38", {0, 2.5f});
  // Set before the next frame is stepped, so the bee has its target when it starts to fly.
  bee.Target1 = &target.transform();
  float closestToHeroBefore = 100;
  float closestToTarget = 100;
  // Stops on the frame the chase begins, so both closest distances describe the trip to the target
  // alone.
  for (int frame = 0; frame < 8 * 60 && !bee.active; ++frame) {
    Step();
    closestToTarget = std::min(closestToTarget, pf::Vec2::Distance(At(bee), {-2.5f, 4}));
    closestToHeroBefore = std::min(closestToHeroBefore, pf::Vec2::Distance(At(bee), hero.transform().position()));
  }
  ASSERT_TRUE(bee.active);
  EXPECT_LT(closestToTarget, 0.1f);
  // The bee starts about 3.2 from the hero, at (0, 2.5) against (2, 0). Staying beyond 2.5 allows
  // some drift but no real approach.
  EXPECT_GT(closestToHeroBefore, 2.5f) << "it did not go for the hero first";
  StepSeconds(6);
  EXPECT_TRUE(Stung(bee));
  EXPECT_TRUE(hero.IsDie());
}

TEST_F(SingleBeesTest, RoamingBeesCircleTheirHomeAndSometimesDiveAtTheHero) {
  struct Case {
    const char* bee;
    float lift;
    int chance;
  };
  // The lift is how far above the hero's position a dive aims; the chance is the expected share of
  // dives in percent.
  for (const Case& c : {Case{"Bees/BeeLv232", 0.6f, 30}, Case{"Bees/BeeLv233", 0.3f, 50}}) {
    SCOPED_TRACE(c.bee);
    NewLevel();
    Floor();
    NavArea();
    HeroController& hero = MakeHero({1.5f, 0});
    StepSeconds(0.3);
    hero.IsShield = true;  // dives reach him; only the trips are watched here
    WanderingBee& bee = Place<WanderingBee>(c.bee, {-1.5f, 3});
    bee.DelayBetweenPoints = 0.05f;
    bee.DistanceRandom = 1;
    const pf::Vec2 home = bee._positionDefault;
    EXPECT_NEAR(home.x, -1.5f, 1e-5f);
    EXPECT_NEAR(home.y, 3, 1e-5f);
    // About (1.5, 0.6) for BeeLv232, nearly 4 away from a home at (-1.5, 3). Wander trips stay
    // within 1 of home, so a destination near this point can only be a dive.
    const pf::Vec2 dive = hero.transform().position() + pf::Vec2{0, c.lift};
    // Every trip ends in an arrival or a refusal; its destination is still newTarget then.
    std::vector<pf::Vec2> tripsTaken;
    const auto noteTrip = [&] { tripsTaken.push_back(bee.newTarget); };
    Step();
    Agent(bee).AddReachedListener(noteTrip);
    Agent(bee).AddInvalidListener(noteTrip);
    int wrongFacing = 0;
    pf::Vec2 last = bee.newTarget;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      // Taken before the step, because the bee turns according to where it was when the new
      // destination was chosen.
      const pf::Vec2 before = At(bee);
      Step();
      // Only a changed destination is checked for facing. Two dives in a row aim at the same point
      // and look like one here, which is why the trips are counted by the listeners instead.
      if (bee.newTarget.x == last.x && bee.newTarget.y == last.y) continue;
      last = bee.newTarget;
      // A scale of -1 faces right: a destination at x = 1.5 seen from x = -1.5 expects -1.
      const float facing = last.x > before.x ? -1.0f : 1.0f;
      if (bee.transform().localScale().x != facing) ++wrongFacing;
    }
    const int trips = static_cast<int>(tripsTaken.size());
    int dives = 0;
    for (pf::Vec2 target : tripsTaken) {
      if (pf::Vec2::Distance(target, dive) < 1e-3f) {
        ++dives;
      } else {
        EXPECT_LE(pf::Vec2::Distance(target, home), 1.0001f);
      }
    }
    ASSERT_GT(trips, 30) << "it keeps going";
    // The choice is random, so the share may be off by 15 points: 15 to 45 percent passes for a
    // chance of 30.
    EXPECT_NEAR(100.0 * dives / trips, c.chance, 15);
    EXPECT_EQ(wrongFacing, 0);
    EXPECT_FALSE(hero.IsDie());
  }
}

TEST_F(SingleBeesTest, BeeLv232HuntsOnlyAfterItsTripToTheTargetSucceeded) {
  struct Case {
    const char* name;
    pf::Vec2 target;
    bool reachable;
  };
  // The second target is the centre of the solid block built below, a place no path can reach.
  const Case cases[] = {
      {"a target in the open", {2.5f, 4.5f}, true},
      {"a target inside a solid block", {-2.5f, -3.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewLevel();
    Floor();
    Ground({-2.5f, -3.5f}, {1.5f, 1.5f});
    NavArea();
    HeroController& hero = MakeHero({1.5f, 0});
    StepSeconds(0.3);
    hero.IsShield = true;
    const pf::Vec2 dive = hero.transform().position() + pf::Vec2{0, BeeLv232::kAimLift};
    pf::GameObject& target = Point("Target1", c.target);
    BeeLv232& bee = Place<BeeLv232>("Bees/BeeLv232", {-2, 3});
    bee.Target1 = &target.transform();
    // A rest of 0.5 s outlasts the short wait before the activation, so the call comes in the
    // middle of a rest and has to take over from it.
    bee.DelayBetweenPoints = 0.5f;
    bee.DistanceRandom = 0.3f;
    Step();
    StepSeconds(0.1);
    bee.ActiveAutoMove();  // while its first wander step still rests
    bool divedEarly = false;
    // Ends early once the hunt is on; for the unreachable target it runs the full 10 s, to show
    // that the hunt never starts.
    for (int frame = 0; frame < 10 * 60 && !bee._active; ++frame) {
      Step();
      if (pf::Vec2::Distance(bee.newTarget, dive) < 1e-3f) divedEarly = true;
    }
    EXPECT_FALSE(divedEarly);
    EXPECT_EQ(bee._active, c.reachable);
    if (!c.reachable) continue;
    EXPECT_LT(pf::Vec2::Distance(At(bee), c.target), 0.3f + 0.06f);
    // Longer than the 0.5 s rest, so the first destination of the hunt has been chosen by now.
    StepSeconds(0.6);
    EXPECT_LT(pf::Vec2::Distance(bee.newTarget, dive), 1e-3f) << "the hunt aims at the hero";
    bee.ActiveAutoMove();
    StepSeconds(3);
    EXPECT_LT(pf::Vec2::Distance(bee.newTarget, dive), 1e-3f) << "a second activation changes nothing";
  }
}

TEST_F(SingleBeesTest, BeeLv233DriftsWithAFanAndSettlesAtItsNewHomeTwoSecondsAfterLeavingIt) {
  NavArea();
  pf::GameObject& fan = world().CreateObject("Fan");
  fan.SetTag("Fan");
  // The stream covers x from -1.8 to -0.2. The bee starts inside it, right of the centre, and so
  // is blown out to the right.
  fan.transform().SetPosition({-1, 0});
  auto& stream = fan.AddComponent<pf::BoxCollider2D>();
  stream.SetSize({1.6f, 1.6f});
  stream.SetIsTrigger(true);
  fan.AddComponent<pf::PointEffector2D>().forceMagnitude = 2;  // blows away from its centre
  pf::GameObject& newHome = Point("NewHome", {2, 3});
  BeeLv233& bee = Place<BeeLv233>("Bees/BeeLv233", {-0.6f, 0.1f});
  bee.Target = &newHome.transform();
  bee.DelayBetweenPoints = 0.1f;
  bee.DistanceRandom = 0.5f;
  pf::NavAgent2D& agent = Agent(bee);

  // Half the box's width plus a margin of 0.18. To the right the bee counts as out once its centre
  // passes x = -0.02.
  auto inStream = [&] {
    const pf::Vec2 p = At(bee);
    return std::fabs(p.x + 1) < 0.8f + 0.18f && std::fabs(p.y) < 0.8f + 0.18f;
  };
  Step(2);
  EXPECT_FALSE(agent.enabled()) << "the stream takes over";
  float left = -1, steering = -1;
  for (int frame = 0; frame < 10 * 60 && steering < 0; ++frame) {
    Step();
    const float t = static_cast<float>(frame) * kFrame;
    if (left < 0 && !inStream()) left = t;
    // The agent was seen to be off before the loop, so the first frame it is on again marks the
    // end of the drift and also ends the loop.
    if (agent.enabled()) steering = t;
  }
  ASSERT_GT(left, 0) << "the fan never blew it out";
  ASSERT_GT(steering, 0);
  EXPECT_NEAR(steering - left, BeeLv233::kSettleSeconds, 0.1f);
  // The test had set 0.5, so a value of 1 shows that the bee changes its own radius when it
  // settles.
  EXPECT_EQ(bee.DistanceRandom, 1);
  EXPECT_NEAR(bee._positionDefault.x, 2, 1e-5f);
  // Gives the bee time to fly to (2, 3) before its distance is sampled for two seconds.
  StepSeconds(8);
  for (int i = 0; i < 120; ++i) {
    Step();
    EXPECT_LE(pf::Vec2::Distance(At(bee), {2, 3}), 1.1f) << "roams round the new home";
  }
}

TEST_F(SingleBeesTest, RandomMovePossBeeRestsOnlyAtItsWaypoints) {
  NavArea();
  RandomMovePossBee& bee = Place<RandomMovePossBee>("Bees/RandomMovePossBee", {0, 0});
  bee.WPoints = {{-2, 2}, {2, 2}, {0, -2}};
  bee.delayBetweenPoints = 0.2f;
  // A second bee left without waypoints, to show that an empty list keeps it where it was placed.
  RandomMovePossBee& idle = Place<RandomMovePossBee>("Bees/RandomMovePossBee", {1, 1});
  Step();
  StepSeconds(1.1);
  EXPECT_NEAR(At(bee).x, 0, 1e-5f) << "the first trip waits 1 s and a rest";
  std::vector<bool> visited(3, false);
  int rests = 0;
  bool started = false;
  for (int frame = 0; frame < 30 * 60; ++frame) {
    Step();
    started = started || Agent(bee).hasPath();
    // Having no path means resting, except before the first trip, when the bee has not yet reached
    // any waypoint.
    if (!started || Agent(bee).hasPath()) continue;
    // Counts resting frames, not stops; the check after the loop makes sure there were some to
    // judge.
    ++rests;
    bool atWaypoint = false;
    for (std::size_t i = 0; i < 3; ++i) {
      // Marks the waypoint as visited and the rest as valid in one assignment. After 30 s all
      // three must have been visited.
      if (pf::Vec2::Distance(At(bee), bee.WPoints[i]) < 0.06f) atWaypoint = visited[i] = true;
    }
    EXPECT_TRUE(atWaypoint) << At(bee).x << "," << At(bee).y;
  }
  EXPECT_GT(rests, 0);
  EXPECT_EQ(visited, std::vector<bool>(3, true));
  EXPECT_NEAR(At(idle).x, 1, 1e-5f) << "no waypoints, no trips";
}

}  // namespace
}  // namespace pinfall
