// NavAgent2D over a NavArea2D built from the scene's colliders: it flies round walls at
// its speed and stops on arrival, reports from its own step (never from inside the call
// that set a destination), and while switched off leaves its body to other forces.
#include "engine/nav/nav_agent_2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/nav_area_2d.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

class NavAgent2DTest : public test::PhysicsTestWorld {
 protected:
  /// A 10 × 10 area centred at the origin with a static wall across x = 0 from the
  /// bottom up to y = 2, and a moving box and a trigger that must not block anything.
  NavArea2D& Area() {
    NavArea2D& area = Object("area", {0, 0}).AddComponent<NavArea2D>();
    area.size = {10, 10};
    area.agentRadius = 0.2f;
    StaticBox("wall", {0, -1.5f}, {0.4f, 7});
    static constexpr RigidbodyType2D kKinematic = RigidbodyType2D::Kinematic;
    Box("lift", {3, 3}, {1, 1}, &kKinematic);
    StaticBox("zone", {-3, 3}, {1, 1}).GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    return area;
  }
  /// A flyer: a gravity-free dynamic body with the agent.
  NavAgent2D& Flyer(Vec2 at, float speed = 2) {
    GameObject& o = Ball("flyer", at, 0.15f);
    o.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    o.GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    NavAgent2D& agent = o.AddComponent<NavAgent2D>();
    agent.speed = speed;
    Step();
    return agent;
  }
  Vec2 At(const NavAgent2D& agent) { return agent.transform().position(); }
};

TEST_F(NavAgent2DTest, ItFliesRoundAWallAtItsSpeedAndReportsTheArrivalOnce) {
  NavArea2D& area = Area();
  NavAgent2D& agent = Flyer({-3, -3});
  std::vector<std::string> heard;
  agent.AddReachedListener([&] { heard.push_back("reached"); });
  agent.AddInvalidListener([&] { heard.push_back("invalid"); });
  ASSERT_TRUE(agent.SetDestination({3, -3}, [&](bool ok) { heard.push_back(ok ? "done" : "failed"); }));

  float travelled = 0;
  Vec2 last = At(agent);
  int steps = 0;
  while (agent.hasPath() && steps < 1000) {
    StepPhysics();
    ++steps;
    const Vec2 now = At(agent);
    EXPECT_TRUE(area.grid().IsWalkable(now)) << "inside the wall's clearance at " << now.x << "," << now.y;
    EXPECT_LE(Vec2::Distance(last, now), 2 * 0.02f + 1e-4f) << "faster than its speed";
    travelled += Vec2::Distance(last, now);
    last = now;
  }
  StepPhysics(5);
  EXPECT_NEAR(At(agent).x, 3, 0.06f);
  EXPECT_NEAR(At(agent).y, -3, 0.06f);
  EXPECT_GT(travelled, 9.0f) << "it went over the wall, not through it";
  EXPECT_NEAR(steps * 0.02f, travelled / 2, 0.1f) << "at full speed all the way";
  EXPECT_EQ(heard, (std::vector<std::string>{"done", "reached"}));
  EXPECT_NEAR(agent.gameObject().GetComponent<Rigidbody2D>()->velocity().Length(), 0, 1e-5f);
}

TEST_F(NavAgent2DTest, OnlyStaticSolidsBlockTheArea) {
  NavArea2D& area = Area();
  EXPECT_FALSE(area.grid().IsWalkable({0, -1}));
  EXPECT_FALSE(area.grid().IsWalkable({0.35f, -1})) << "the clearance";
  EXPECT_TRUE(area.grid().IsWalkable({3, 3})) << "a moving body";
  EXPECT_TRUE(area.grid().IsWalkable({-3, 3})) << "a trigger";
  EXPECT_TRUE(area.grid().IsWalkable({0, 2.5f}));
}

TEST_F(NavAgent2DTest, ARefusedDestinationIsReportedAtTheNextStepAndTheAgentStandsStill) {
  Area();
  NavAgent2D& agent = Flyer({-3, -3});
  std::vector<std::string> heard;
  agent.AddReachedListener([&] { heard.push_back("reached"); });
  agent.AddInvalidListener([&] { heard.push_back("invalid"); });
  for (Vec2 bad : {Vec2{0, -1}, Vec2{20, 0}}) {
    heard.clear();
    EXPECT_FALSE(agent.SetDestination(bad, [&](bool ok) { heard.push_back(ok ? "done" : "failed"); }));
    EXPECT_TRUE(heard.empty()) << "nothing is reported from inside the call";
    StepPhysics();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "invalid"}));
    StepPhysics(10);
    EXPECT_EQ(heard.size(), 2u) << "reported once";
    EXPECT_NEAR(At(agent).x, -3, 1e-4f);
  }
}

TEST_F(NavAgent2DTest, AReplacedDestinationFailsItsCallbackAndListenersMayChangeDuringAReport) {
  Area();
  NavAgent2D& agent = Flyer({-3, -3}, 5);
  std::vector<std::string> heard;
  agent.SetDestination({-3, 3}, [&](bool ok) { heard.push_back(ok ? "first done" : "first failed"); });
  agent.SetDestination({-2, -3}, [&](bool ok) { heard.push_back(ok ? "second done" : "second failed"); });
  // The first listener removes itself and adds another, which waits for the next report;
  // the next destination is set from inside the report.
  NavAgent2D::ListenerId once = 0;
  once = agent.AddReachedListener([&] {
    heard.push_back("once");
    agent.RemoveListener(once);
    agent.AddReachedListener([&] { heard.push_back("late"); });
    agent.SetDestination({-1, -3});
  });
  agent.AddReachedListener([&] { heard.push_back("always"); });
  StepPhysics(60);
  EXPECT_EQ(heard, (std::vector<std::string>{"first failed", "second done", "once", "always", "always", "late"}));
  EXPECT_NEAR(At(agent).x, -1, 0.06f);
}

TEST_F(NavAgent2DTest, SwitchedOffItLeavesTheBodyToOtherForcesAndSwitchedOnItPlansAfresh) {
  Area();
  NavAgent2D& agent = Flyer({-3, 3});
  Rigidbody2D& body = *agent.gameObject().GetComponent<Rigidbody2D>();
  bool reached = false;
  agent.AddReachedListener([&] { reached = true; });
  agent.SetDestination({-3, -3});
  StepPhysics(10);
  agent.SetEnabled(false);
  body.SetVelocity({4, 0});  // a gust carries it to the other side of the wall
  StepPhysics(50);
  EXPECT_GT(At(agent).x, 0.5f);
  EXPECT_NEAR(body.velocity().x, 4, 1e-4f) << "not steered while off";
  agent.SetEnabled(true);
  for (int i = 0; i < 600 && !reached; ++i) StepPhysics();
  EXPECT_TRUE(reached);
  EXPECT_NEAR(At(agent).x, -3, 0.06f);
}

}  // namespace
}  // namespace pf
