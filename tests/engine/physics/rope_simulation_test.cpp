/*
 * Lets ropes settle or swing for a number of physics steps and compares their points with plain
 * geometry. A rope starts at its hook and ends free, at a transform or at an attached body;
 * points() runs from the hook to that end. Length and segment count are set before the first step,
 * while SetLength and Cut change a rope that is already running. Loads are measured from hook to
 * body centre, with small tolerances for stretch.
 */
#include "engine/physics/rope_simulation.h"

#include <cmath>

#include "engine/physics/distance_joint_2d.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

class PhysicsRopeSimulationTest : public test::PhysicsTestWorld {
 protected:
  // Makes a hook at `start` with a rope on it. The end is left unset for the caller, and n
  // segments give n + 1 points, so the default 12 give 13.
  RopeSimulation& Rope(Vec2 start, float length, int segments = 12) {
    GameObject& hook = Object("hook", start);
    auto& rope = hook.AddComponent<RopeSimulation>();
    rope.length = length;
    rope.segmentCount = segments;
    return rope;
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

TEST_F(PhysicsRopeSimulationTest, ASlackRopeBetweenTwoPointsSagsAndKeepsItsLength) {
  GameObject& post = Object("post", {2, 5});
  RopeSimulation& rope = Rope({0, 5}, 3);
  rope.endPoint = post.transform();
  StepPhysics(150);

  const auto points = rope.points();
  ASSERT_EQ(points.size(), 13u);
  EXPECT_EQ(points.front(), (Vec2{0, 5}));
  EXPECT_EQ(points.back(), (Vec2{2, 5}));
  // A 3-long rope over a 2-wide gap hangs as the catenary 2a sinh(1/a) = 3 does:
  // a = 0.617, a sag of a (cosh(1/a) - 1) = 1.00.
  const Vec2 middle = points[6];
  // Point 6 of 13 is the middle one, and by symmetry it hangs halfway across the gap.
  EXPECT_NEAR(middle.x, 1, 0.02f);
  EXPECT_NEAR(5 - middle.y, 1.0f, 0.05f);
  float walked = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) walked += Distance(points[i], points[i + 1]);
  EXPECT_NEAR(walked, 3, 0.06f);
}

TEST_F(PhysicsRopeSimulationTest, ALoadHangsAtTheRopesLengthFollowsItWhenReeledAndFallsWhenCut) {
  // The ball starts 1.5 below the hook on a rope of 2, so it first falls through the slack and
  // then stops at 5 - 2 = 3.
  GameObject& ball = Ball("ball", {0, 3.5f}, 0.2f);
  RopeSimulation& rope = Rope({0, 5}, 2);
  rope.AttachBody(*ball.GetComponent<Rigidbody2D>());
  StepPhysics(100);
  EXPECT_NEAR(ball.transform().position().y, 3, 0.03f) << "held at the length, not at where it started";
  EXPECT_EQ(rope.points().back(), ball.transform().position());

  // Shortening has to lift the hanging load, to 5 - 1 = 4.
  rope.SetLength(1);
  StepPhysics(100);
  EXPECT_NEAR(ball.transform().position().y, 4, 0.03f);

  rope.Cut();
  EXPECT_FALSE(rope.HasEnd());
  // In 0.6 s a free fall covers about 1.8 units, from 4 down to about 2.2.
  StepPhysics(30);
  EXPECT_LT(ball.transform().position().y, 2.5f) << "a cut load falls";
  StepPhysics(120);
  // The rope now hangs straight down from its hook, its own length long.
  EXPECT_NEAR(rope.points().back().x, 0, 0.05f);
  EXPECT_NEAR(rope.points().back().y, 4, 0.05f);
  EXPECT_EQ(ball.GetComponent<DistanceJoint2D>(), nullptr);
}

TEST_F(PhysicsRopeSimulationTest, ALoadLetGoSidewaysSwingsUnderItsHookWithoutStretchingTheRope) {
  // The ball starts level with the hook at exactly the rope's length, so the rope is taut from the
  // start and the lowest point of the swing is 5 - 2 = 3.
  GameObject& ball = Ball("ball", {2, 5}, 0.2f);
  RopeSimulation& rope = Rope({0, 5}, 2);
  rope.AttachBody(*ball.GetComponent<Rigidbody2D>());
  float lowest = 5, mostLeft = 2, longest = 0;
  for (int i = 0; i < 60; ++i) {
    StepPhysics();
    const Vec2 at = ball.transform().position();
    lowest = std::min(lowest, at.y);
    mostLeft = std::min(mostLeft, at.x);
    longest = std::max(longest, Distance(at, {0, 5}));
  }
  EXPECT_NEAR(lowest, 3, 0.05f);
  EXPECT_LT(mostLeft, -0.5f) << "it swings through and up the other side";
  EXPECT_LT(longest, 2.05f);
}

TEST_F(PhysicsRopeSimulationTest, AHookWithABodyDragsItsLoadAlongWhenItMoves) {
  GameObject& hook = KinematicBox("hook", {0, 5}, {0.2f, 0.2f});
  GameObject& ball = Ball("ball", {0, 3}, 0.2f);
  auto& rope = hook.AddComponent<RopeSimulation>();
  // No length was set, so the rope takes the distance from {0, 5} to {0, 3}, which is 2.
  rope.AttachBody(*ball.GetComponent<Rigidbody2D>());
  StepPhysics(20);
  EXPECT_NEAR(rope.currentLength(), 2, 1e-5f) << "measured between the ends";
  hook.GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
  // At 2 units/s for 2 s the hook travels 4 units.
  StepPhysics(100);
  hook.GetComponent<Rigidbody2D>()->SetVelocity({});
  StepPhysics(300);
  // Nothing damps a pendulum: the ball still swings about the hook it followed.
  EXPECT_GT(ball.transform().position().x, 2.5f) << "it came along";
  // The ball may be anywhere in its swing, so its distance from the hook is checked and not its
  // position.
  EXPECT_NEAR(Distance(ball.transform().position(), hook.transform().position()), 2, 0.05f);
  EXPECT_EQ(rope.points().front(), hook.transform().position());
}

TEST_F(PhysicsRopeSimulationTest, AFreeRopeWithoutALengthIsOneLongAndABadLengthIsRefused) {
  LogCapture log;
  RopeSimulation& rope = Rope({0, 0}, 0, 4);
  StepPhysics(100);
  EXPECT_NEAR(rope.currentLength(), 1, 1e-6f);
  EXPECT_NEAR(rope.points().back().y, -1, 0.03f);
  // A NaN length must leave the old length of 1 in force as well as being logged.
  rope.SetLength(std::nanf(""));
  EXPECT_NEAR(rope.currentLength(), 1, 1e-6f);
  EXPECT_TRUE(log.Contains("SetLength needs a finite length"));
}

}  // namespace
}  // namespace pf
