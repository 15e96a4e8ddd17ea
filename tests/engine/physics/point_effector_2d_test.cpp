#include "engine/physics/point_effector_2d.h"

#include "engine/physics/edge_collider_2d.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

class PhysicsPointEffector2DTest : public test::PhysicsTestWorld {
 protected:
  // A trigger area with an effector, centred at `center`.
  PointEffector2D& Area(Vec2 center, Vec2 size) {
    GameObject& o = StaticBox("area", center, size);
    o.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    return o.AddComponent<PointEffector2D>();
  }
  Rigidbody2D& Floater(Vec2 position) {
    GameObject& o = Ball("floater", position, 0.1f);
    auto& rb = *o.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetAngularDrag(0);
    return rb;
  }
};

TEST_F(PhysicsPointEffector2DTest, TheForceFollowsItsFalloffAndPushesOnceARigidbodyPerStep) {
  struct Case {
    EffectorForceMode2D mode;
    float expectedForce;
  };
  // The body sits 2 units from the source; the falloff sees that distance times the scale.
  for (float scale : {0.5f, 1.0f}) {
    const float d = 2 * scale;
    const Case cases[] = {
        {EffectorForceMode2D::Constant, 4},
        {EffectorForceMode2D::InverseLinear, 4 / d},
        {EffectorForceMode2D::InverseSquared, 4 / (d * d)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.mode));
      PointEffector2D& effector = Area({0, 0}, {10, 10});
      effector.forceMagnitude = 4;  // pushes away from the area's position
      effector.forceMode = c.mode;
      effector.distanceScale = scale;
      Rigidbody2D& body = Floater({2, 0});
      body.gameObject().AddComponent<BoxCollider2D>().SetSize({0.1f, 0.1f});  // a second collider inside
      StepPhysics();
      // One step of force F on mass 1: Δv = F·h.
      EXPECT_NEAR(body.velocity().x, c.expectedForce * 0.02f, 1e-5f);
      EXPECT_NEAR(body.velocity().y, 0, 1e-6f);
      world().Destroy(effector.gameObject());
      world().Destroy(body.gameObject());
      Step();
    }
  }
}

TEST_F(PhysicsPointEffector2DTest, APullDrawsABodyIntoThePipeMouth) {
  // A suction pipe: the stream is a line below the mouth, its pull aims at the mouth.
  GameObject& pipe = Object("pipe", {0, 3});
  auto& stream = pipe.AddComponent<EdgeCollider2D>();
  const Vec2 line[] = {{0, 0}, {0, -3}};
  stream.SetPoints(line);
  stream.SetIsTrigger(true);
  stream.SetUsedByEffector(true);
  auto& pull = pipe.AddComponent<PointEffector2D>();
  pull.forceMagnitude = -30;
  pull.forceMode = EffectorForceMode2D::Constant;
  pull.drag = 2;
  StaticBox("ground", {0, -0.5f}, {6, 1});
  GameObject& ball = Ball("ball", {0, 0.25f}, 0.25f);
  StepPhysics(150);
  EXPECT_NEAR(ball.transform().position().x, 0, 0.1f);
  EXPECT_GT(ball.transform().position().y, 2.3f);  // drawn up to the mouth against gravity
}

TEST_F(PhysicsPointEffector2DTest, TheMaskChoosesWhatIsAffectedAndDisablingStopsTheForce) {
  PointEffector2D& effector = Area({0, 0}, {10, 10});
  effector.forceMagnitude = 5;
  effector.forceMode = EffectorForceMode2D::Constant;
  effector.useColliderMask = true;
  effector.colliderMask = LayerMask::FromLayer(9);
  Rigidbody2D& other = Floater({2, 0});
  Rigidbody2D& hero = Floater({-2, 0});
  hero.gameObject().SetLayer(9);
  StepPhysics();
  EXPECT_EQ(other.velocity().x, 0);
  EXPECT_LT(hero.velocity().x, 0);

  effector.SetEnabled(false);
  const Vec2 v = hero.velocity();
  StepPhysics(5);
  test::ExpectNear(hero.velocity(), v, 1e-6f);
}

// What moves itself reads the field instead of being pushed: the same force a body there
// would feel, nothing outside the area, through the mask or from a disabled effector, and
// one share where two boxes of the area overlap.
TEST_F(PhysicsPointEffector2DTest, TheFieldAtAPointIsTheForceABodyThereWouldFeel) {
  PointEffector2D& effector = Area({0, 0}, {10, 10});
  BoxCollider2D& inner = effector.gameObject().AddComponent<BoxCollider2D>();
  inner.SetSize({6, 6});
  inner.SetIsTrigger(true);
  effector.forceMagnitude = 4;
  effector.forceMode = EffectorForceMode2D::InverseSquared;
  PhysicsWorld& physics = PhysicsWorld::Of(engine());
  test::ExpectNear(physics.EffectorForceAt({2, 0}), Vec2{1, 0}, 1e-6f);
  test::ExpectNear(physics.EffectorForceAt({0, -1}), Vec2{0, -4}, 1e-6f);
  EXPECT_EQ(physics.EffectorForceAt({6, 0}), (Vec2{})) << "outside the area";

  Rigidbody2D& body = Floater({2, 0});
  StepPhysics();
  EXPECT_NEAR(body.velocity().x, physics.EffectorForceAt({2, 0}).x * 0.02f, 1e-6f) << "the same field";

  effector.useColliderMask = true;
  effector.colliderMask = LayerMask::FromLayer(9);
  EXPECT_EQ(physics.EffectorForceAt({2, 0}, 0), (Vec2{}));
  test::ExpectNear(physics.EffectorForceAt({2, 0}, 9), Vec2{1, 0}, 1e-6f);
  effector.SetEnabled(false);
  EXPECT_EQ(physics.EffectorForceAt({2, 0}, 9), (Vec2{}));
}

}  // namespace
}  // namespace pf
