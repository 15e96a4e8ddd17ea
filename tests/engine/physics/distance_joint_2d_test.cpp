/*
 * Hangs a ball from a kinematic hook or from a fixed world point, steps the physics world, and
 * judges the joint by where the ball ends up and by isConnected(). Tests that need the hook build
 * the pair with Hang, then change the joint or the scene and step again, because the ball moves
 * only as steps run. Gravity supplies the load, so a settled height is the hook's height, 5, minus
 * the joint's length.
 */
#include "engine/physics/distance_joint_2d.h"

#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

class PhysicsDistanceJoint2DTest : public test::PhysicsTestWorld {
 protected:
  // A ball hanging from a fixed hook at (0, 5), its rope attached to the ball's centre.
  DistanceJoint2D& Hang(GameObject& ball, GameObject& hook) {
    auto& joint = ball.AddComponent<DistanceJoint2D>();
    joint.SetConnectedBody(hook.GetComponent<Rigidbody2D>());
    return joint;
  }
};

TEST_F(PhysicsDistanceJoint2DTest, AJointHoldsABallAtItsDistanceAndLetsItFallOnceDisabled) {
  GameObject& hook = KinematicBox("hook", {0, 5}, {0.2f, 0.2f});
  GameObject& ball = Ball("ball", {0, 3}, 0.25f);
  DistanceJoint2D& joint = Hang(ball, hook);
  StepPhysics(50);
  EXPECT_TRUE(joint.isConnected());
  EXPECT_NEAR(joint.distance(), 2, 1e-5f);  // measured when made
  EXPECT_NEAR(ball.transform().position().y, 3, 0.01f);

  joint.SetEnabled(false);
  EXPECT_FALSE(joint.isConnected());
  const float y0 = ball.transform().position().y;
  StepPhysics(20);
  const float h = 0.02f;
  // Each step adds gravity to the velocity before moving the ball, so n steps from rest drop it
  // g*h*h*n(n+1)/2: here 9.81 * 0.0004 * 210, about 0.82. The value of h has to match the engine's
  // fixed step.
  EXPECT_NEAR(ball.transform().position().y, y0 - 9.81f * h * h * 20 * 21 / 2, 0.01f);

  ball.transform().SetPosition({0, 2});
  // Clears the speed gained in the fall, so the joint only has to correct the distance.
  ball.GetComponent<Rigidbody2D>()->SetVelocity({});
  joint.SetEnabled(true);  // ties again at the distance it keeps
  StepPhysics(50);
  EXPECT_NEAR(ball.transform().position().y, 3, 0.05f);
}

TEST_F(PhysicsDistanceJoint2DTest, ChangingTheDistanceMovesTheBallAndARopeOnlyLimitsTheFarthest) {
  GameObject& hook = KinematicBox("hook", {0, 5}, {0.2f, 0.2f});
  GameObject& ball = Ball("ball", {0, 3}, 0.25f);
  DistanceJoint2D& joint = Hang(ball, hook);
  StepPhysics();
  joint.SetDistance(3);  // a rope-length control
  StepPhysics(100);
  EXPECT_NEAR(ball.transform().position().y, 2, 0.02f);

  joint.SetMaxDistanceOnly(true);
  joint.SetDistance(4);
  StepPhysics(100);
  // With only a maximum, nothing pushes the ball outward; gravity takes it down from 2 until the
  // rope is taut at 5 - 4 = 1.
  EXPECT_NEAR(ball.transform().position().y, 1, 0.02f);
  ball.GetComponent<Rigidbody2D>()->SetVelocity({0, 6});  // thrown up: a rope goes slack
  StepPhysics(10);
  EXPECT_GT(ball.transform().position().y, 1.5f);
}

TEST_F(PhysicsDistanceJoint2DTest, AJointWithoutABodyOnItsObjectIsAnErrorAndMakesNothing) {
  LogCapture log;
  GameObject& lonely = Object("lonely", {0, 0});
  auto& joint = lonely.AddComponent<DistanceJoint2D>();
  StepPhysics(3);
  EXPECT_FALSE(joint.isConnected());
  // One message after three steps shows that the error is not repeated every step.
  EXPECT_EQ(log.Count("lonely: DistanceJoint2D needs a Rigidbody2D"), 1);
}

TEST_F(PhysicsDistanceJoint2DTest, DestroyingTheConnectedBodyEndsTheJointQuietly) {
  GameObject& hook = KinematicBox("hook", {0, 5}, {0.2f, 0.2f});
  GameObject& ball = Ball("ball", {0, 3}, 0.25f);
  DistanceJoint2D& joint = Hang(ball, hook);
  StepPhysics();
  world().Destroy(hook);
  Step();
  EXPECT_FALSE(joint.isConnected());
  StepPhysics(20);
  EXPECT_LT(ball.transform().position().y, 2.5f);
}

TEST_F(PhysicsDistanceJoint2DTest, AJointWithoutAConnectedBodyHangsFromAWorldPoint) {
  GameObject& ball = Ball("ball", {1, 3}, 0.25f);
  auto& joint = ball.AddComponent<DistanceJoint2D>();
  joint.SetConnectedAnchor({0, 5});
  // Measuring would give about 2.24, the distance from (1, 3) to (0, 5), instead of the 1 set
  // below.
  joint.SetAutoConfigureDistance(false);
  joint.SetDistance(1);
  StepPhysics(200);
  EXPECT_NEAR(Vec2::Distance(ball.transform().position(), {0, 5}), 1, 0.02f);
  EXPECT_LT(ball.transform().position().y, 5);  // swinging below the point
}

}  // namespace
}  // namespace pf
