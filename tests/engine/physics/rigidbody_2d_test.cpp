/*
 * Checks rigid bodies by building a small scene, running a known number of physics steps and
 * comparing the result with arithmetic or with the same scene run directly in Box2D. The expected
 * numbers rest on a step of 0.02 s, gravity of -9.81 and velocity being integrated before
 * position, so a change to one of these moves many of them. Tests about sleep, mass and parenting
 * first bring the scene to a known state, then change one thing and watch the body's reaction.
 * Loops that reuse the world destroy their object and run a frame before the next round begins.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_2d.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

class PhysicsRigidbody2DTest : public test::PhysicsTestWorld {};

TEST_F(PhysicsRigidbody2DTest, ABallDroppedOnABoxComesToRestWhereBox2DPutsIt) {
  StaticBox("ground", {0, 0}, {4, 0.5f});
  GameObject& ball = Ball("ball", {0.3f, 3}, 0.25f);
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.SetUseAutoMass(true);  // density × area, as Box2D does by itself

  // The same scene built directly in Box2D, with the runtime's default surface values.
  b2World raw({0, -9.81f});
  // A default definition is a static body at the origin, which matches the ground centred at {0,
  // 0}.
  b2BodyDef groundDef;
  b2Body* ground = raw.CreateBody(&groundDef);
  b2PolygonShape box;
  // SetAsBox takes half extents, so 2 and 0.25 describe the same 4 × 0.5 box as the component
  // scene.
  box.SetAsBox(2, 0.25f);
  b2FixtureDef groundFixture;
  groundFixture.shape = &box;
  groundFixture.friction = 0.4f;
  ground->CreateFixture(&groundFixture);
  b2BodyDef ballDef;
  ballDef.type = b2_dynamicBody;
  ballDef.position.Set(0.3f, 3);
  // The angle is compared at the end, so the raw body needs the same angular damping as the ball
  // it is measured against.
  ballDef.angularDamping = 0.05f;
  b2Body* rawBall = raw.CreateBody(&ballDef);
  b2CircleShape circle;
  circle.m_radius = 0.25f;
  b2FixtureDef ballFixture;
  ballFixture.shape = &circle;
  ballFixture.friction = 0.4f;
  // Density 1 over π × 0.25² gives a mass of about 0.196, the same as the automatic mass asked for
  // above. The ground needs no density because a static body has no mass.
  ballFixture.density = 1;
  rawBall->CreateFixture(&ballFixture);

  for (int i = 0; i < 150; ++i) {
    StepPhysics();
    // The solver is iterative, so the two worlds agree only with the same step length and the same
    // 8 velocity and 3 position iterations. The assertion ends the test at the first step that
    // differs, since later ones would merely repeat the error.
    raw.Step(0.02f, 8, 3);
    ASSERT_FLOAT_EQ(ball.transform().position().y, rawBall->GetPosition().y) << "step " << i;
  }
  EXPECT_FLOAT_EQ(ball.transform().position().x, rawBall->GetPosition().x);
  EXPECT_FLOAT_EQ(rb.rotation(), rawBall->GetAngle() * kRad2Deg);
  // The box's top is at 0.25 and the ball's radius is 0.25, which puts the centre at 0.5.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.01f);  // resting on the box's top
  EXPECT_NEAR(rb.velocity().y, 0, 1e-3f);
}

TEST_F(PhysicsRigidbody2DTest, FreeFallFollowsTheStepFormulaForEachGravityScale) {
  // Box2D integrates velocity, then position: after n steps of h the drop is
  // g·s·h²·n(n+1)/2.
  for (float scale : {1.0f, 0.5f, 0.0f, -1.0f}) {
    // With scale 1 and 40 steps the drop is 9.81 × 0.0004 × 820 ≈ 3.22 and the speed 9.81 × 0.8 ≈
    // 7.85. Scale 0.5 halves both, 0 leaves the ball in place and -1 makes it rise.
    SCOPED_TRACE(scale);
    GameObject& ball = Ball("ball", {0, 0}, 0.1f);
    ball.GetComponent<Rigidbody2D>()->SetGravityScale(scale);
    constexpr int n = 40;
    StepPhysics(n);
    const float h = 0.02f;
    EXPECT_NEAR(ball.transform().position().y, -9.81f * scale * h * h * n * (n + 1) / 2, 1e-4f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().y, -9.81f * scale * h * n, 1e-4f);
    // Each round starts at the origin, so the old ball has to be gone before the next one is made
    // there.
    world().Destroy(ball);
    Step();
  }
}

TEST_F(PhysicsRigidbody2DTest, EachBodyTypeMovesOnlyAsItsKindDoes) {
  struct Case {
    RigidbodyType2D type;
    Vec2 expectedPosition;
    Vec2 expectedVelocity;
  };
  // Ten steps give 9.81 × 0.0004 × 55 ≈ 0.216 of drop, while 1 unit/s over the same 0.2 s gives
  // 0.2 sideways.
  const float drop = -9.81f * 0.02f * 0.02f * 10 * 11 / 2;
  const Case cases[] = {
      {RigidbodyType2D::Dynamic, {0.2f, drop}, {1, -9.81f * 0.2f}},
      {RigidbodyType2D::Kinematic, {0.2f, 0}, {1, 0}},  // its own velocity, no gravity
      {RigidbodyType2D::Static, {0, 0}, {0, 0}},        // velocity refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameObject& o = Box("body", {0, 0}, {0.2f, 0.2f}, &c.type);
    auto& rb = *o.GetComponent<Rigidbody2D>();
    rb.SetVelocity({1, 0});
    StepPhysics(10);
    test::ExpectNear(o.transform().position(), c.expectedPosition);
    test::ExpectNear(rb.velocity(), c.expectedVelocity);
    world().Destroy(o);
    Step();
  }
}

TEST_F(PhysicsRigidbody2DTest, MassIsItsOwnUnlessAutomaticAndImpulsesChangeVelocityByImpulseOverMass) {
  GameObject& big = Box("big", {0, 0}, {2, 2}, nullptr);
  auto& rb = big.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  EXPECT_FLOAT_EQ(rb.mass(), 1);  // the default, whatever the size
  // An impulse of 3 on mass 1 changes the velocity by 3 at once, so it is read without a step.
  rb.AddForce({3, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(rb.velocity().x, 3);

  rb.SetUseAutoMass(true);
  // Density is changed after automatic mass is switched on, so the mass has to be worked out again
  // and not just once at the switch.
  big.GetComponent<BoxCollider2D>()->SetDensity(2);
  EXPECT_FLOAT_EQ(rb.mass(), 8);  // 2 × 2 × density 2
  // The earlier 3 units/s are cleared first, so that 4 / 8 = 0.5 is the whole velocity.
  rb.SetVelocity({});
  rb.AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(rb.velocity().x, 0.5f);

  rb.SetUseAutoMass(false);
  rb.SetMass(2);
  EXPECT_FLOAT_EQ(rb.mass(), 2);
}

TEST_F(PhysicsRigidbody2DTest, CentreOfMassCanBeSetAndTurnsWithTheBody) {
  GameObject& o = DynamicBox("bar", {1, 1}, {2, 0.2f});
  auto& rb = *o.GetComponent<Rigidbody2D>();
  test::ExpectNear(rb.centerOfMass(), {0, 0});
  rb.SetCenterOfMass({0.5f, 0});
  test::ExpectNear(rb.centerOfMass(), {0.5f, 0});
  o.transform().SetRotation(90);
  // Hands the turned transform to the body without running a step, which would also let the bar
  // fall and shift the expected point.
  physics().SyncTransforms();
  // The local centre {0.5, 0} turned by 90° is {0, 0.5}; added to the position {1, 1} it gives {1,
  // 1.5}.
  test::ExpectNear(rb.worldCenterOfMass(), {1, 1.5f});
  rb.ResetCenterOfMass();
  test::ExpectNear(rb.centerOfMass(), {0, 0});
}

TEST_F(PhysicsRigidbody2DTest, ATransformMovedByCodeTeleportsItsBodyWhichKeepsItsVelocity) {
  GameObject& o = DynamicBox("crate", {0, 0}, {0.5f, 0.5f});
  auto& rb = *o.GetComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  rb.SetVelocity({1, 0});
  StepPhysics();
  o.transform().SetPosition({5, 5});
  StepPhysics();
  // One step at 1 unit/s from the new place gives 5 + 0.02. A result of 5 would mean the teleport
  // had cost the body its velocity.
  test::ExpectNear(o.transform().position(), {5.02f, 5});
  test::ExpectNear(rb.velocity(), {1, 0});
}

TEST_F(PhysicsRigidbody2DTest, AKinematicPlatformMovedByATweenCarriesAChildBody) {
  GameObject& platform = KinematicBox("platform", {0, 0}, {3, 0.2f});
  // The crate rests on the platform and is its child, as carriers make their riders.
  GameObject& crate = DynamicBox("crate", {0, 0.35f}, {0.5f, 0.5f});
  crate.transform().SetParent(&platform.transform());
  // The crate settles first, so that the seat is measured at rest. Half the platform (0.1) and
  // half the crate (0.25) make the expected 0.35.
  StepPhysics(20);
  const Vec2 seat = crate.transform().localPosition();
  EXPECT_NEAR(seat.y, 0.35f, 0.02f);  // the two shapes keep their 0.01 skins apart

  engine().AddSystem(std::make_unique<TweenManager>(engine()));
  Tweens::Move(platform.transform(), {4, 2}, 2.0f).SetEase(Ease::Linear);
  // The local position is checked on each frame, so a crate that lags or slides during the ride
  // fails even if it ends in the right place.
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    ASSERT_NEAR(crate.transform().localPosition().x, seat.x, 0.02f) << "frame " << frame;
    ASSERT_NEAR(crate.transform().localPosition().y, seat.y, 0.02f) << "frame " << frame;
  }
  Step(30);
  test::ExpectNear(platform.transform().position(), {4, 2});
  // The platform is neither turned nor scaled, so the local seat can be added straight to its
  // world position.
  test::ExpectNear(crate.transform().position(), Vec2{4, 2} + seat, 0.02f);
  EXPECT_NEAR(crate.transform().rotation(), 0, 0.5f);
}

TEST_F(PhysicsRigidbody2DTest, ACrateAsleepOnAKinematicPinFallsWhenThePinIsSlidAway) {
  // Pins and gates are kinematic bars moved by code; what rests on them has long gone to
  // sleep by the time the player pulls.
  GameObject& pin = KinematicBox("pin", {0, 0}, {2, 0.2f});
  GameObject& crate = DynamicBox("crate", {0, 0.35f}, {0.5f, 0.5f});
  // After 4.8 s at rest the crate must be asleep. An awake one would fall by itself once
  // unsupported, and the test would no longer show that it is woken.
  StepPhysics(240);
  ASSERT_FALSE(crate.GetComponent<Rigidbody2D>()->IsAwake());

  // The 2-wide pin now spans x from -4 to -2, clear of the crate. In the following 0.6 s a free
  // fall covers about 1.8 units, far more than the 0.35 needed.
  pin.transform().SetPosition({-3, 0});
  StepPhysics(30);
  EXPECT_LT(crate.transform().position().y, 0.0f);
}

// Repeats the pin test with a support that has no Rigidbody2D, so waking the crate cannot depend
// on the moved object having one.
TEST_F(PhysicsRigidbody2DTest, ACrateAsleepOnPlainGroundFallsWhenTheGroundIsMovedAway) {
  GameObject& ledge = StaticBox("ledge", {0, 0}, {2, 0.2f});  // no rigid body of its own
  GameObject& crate = DynamicBox("crate", {0, 0.35f}, {0.5f, 0.5f});
  StepPhysics(240);
  ASSERT_FALSE(crate.GetComponent<Rigidbody2D>()->IsAwake());

  ledge.transform().SetPosition({-3, 0});
  StepPhysics(30);
  EXPECT_LT(crate.transform().position().y, 0.0f);
}

TEST_F(PhysicsRigidbody2DTest, ABodyThatIsNotSimulatedStandsStillAndIsNotFound) {
  GameObject& o = Ball("ball", {0, 0}, 0.5f);
  auto& rb = *o.GetComponent<Rigidbody2D>();
  rb.SetSimulated(false);
  StepPhysics(10);
  test::ExpectNear(o.transform().position(), {0, 0});
  EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr);
  rb.SetSimulated(true);
  // The query runs before any step, so switching simulation back on must make the collider
  // findable at once.
  EXPECT_EQ(physics().OverlapPoint({0, 0}), o.GetComponent<Collider2D>());
  StepPhysics(10);
  EXPECT_LT(o.transform().position().y, -0.1f);
}

TEST_F(PhysicsRigidbody2DTest, SwappingTheBodysMaterialIsOneAssignmentThatReachesTheCurrentContact) {
  StaticBox("ground", {0, 0}, {40, 1});
  GameObject& crate = DynamicBox("crate", {0, 0.75f}, {0.5f, 0.5f});
  auto& rb = *crate.GetComponent<Rigidbody2D>();
  // Keeps the crate from tipping when friction starts to brake it, which would disturb the sliding
  // speed.
  rb.SetFreezeRotation(true);
  PhysicsMaterial2D slippery("Ms0", 0, 0), grippy("Ms1", 1, 0);
  rb.SetSharedMaterial(&slippery);
  StepPhysics(10);  // settle on the ground
  rb.SetVelocity({3, 0});
  StepPhysics(20);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-3f);  // no friction at all

  // Box2D stores the mixed friction in a contact when the contact begins, and the crate is already
  // touching the ground. The new value must therefore reach that live contact; then 3 - 6.2 × 0.4
  // leaves about 0.5 units/s.
  rb.SetSharedMaterial(&grippy);
  StepPhysics(20);
  // Friction sqrt(1 × 0.4) ≈ 0.63 brakes by about 6.2 units/s² over 0.4 s.
  EXPECT_LT(rb.velocity().x, 1.0f);
}

TEST_F(PhysicsRigidbody2DTest, DestroyingTheRigidbodyLeavesItsColliderAsAStaticShape) {
  GameObject& o = DynamicBox("crate", {0, 0}, {1, 1});
  StepPhysics(5);
  // Five steps of falling move the crate off its start and give it speed, so the later check shows
  // that it stays where it was and does not fall on.
  const Vec2 where = o.transform().position();
  world().Destroy(*o.GetComponent<Rigidbody2D>());
  Step();
  auto* collider = o.GetComponent<BoxCollider2D>();
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  StepPhysics(10);
  test::ExpectNear(o.transform().position(), where);
  EXPECT_EQ(physics().OverlapPoint(where), collider);
}

TEST_F(PhysicsRigidbody2DTest, AColliderParentedUnderABodyBecomesPartOfItAndLeavesItWhenDetached) {
  GameObject& cart = DynamicBox("cart", {0, 0}, {1, 0.2f});
  auto& cartBody = *cart.GetComponent<Rigidbody2D>();
  cartBody.SetGravityScale(0);
  GameObject& flag = StaticBox("flag", {0, 1}, {0.1f, 1});
  auto& flagCollider = *flag.GetComponent<Collider2D>();
  flag.transform().SetParent(&cart.transform());
  StepPhysics();
  EXPECT_EQ(flagCollider.attachedRigidbody(), &cartBody);
  // The two are the cart's own box and the flag's.
  EXPECT_EQ(cartBody.attachedColliders().size(), 2u);
  cartBody.SetVelocity({1, 0});
  StepPhysics(10);
  test::ExpectNear(flag.transform().position(), {0.2f, 1});
  // The flag is 1 tall and centred at y = 1, so it covers 0.5 to 1.5 and a point at 1.3 lies
  // inside it, well above the cart.
  EXPECT_EQ(physics().OverlapPoint({0.2f, 1.3f}), &flagCollider);

  // The cart keeps moving at 1 unit/s, so a flag still attached would be at x = 0.4 after these
  // steps.
  flag.transform().SetParent(nullptr);
  StepPhysics(10);
  EXPECT_EQ(flagCollider.attachedRigidbody(), nullptr);
  EXPECT_NEAR(flag.transform().position().x, 0.2f, 0.01f);  // left behind, standing still
}

TEST_F(PhysicsRigidbody2DTest, ValuesSetBeforeTheBodyExistsApplyWhenItIsMade) {
  GameObject& o = world().CreateObject("late");
  // While the object is inactive the setters have no running body to act on, so their values must
  // be kept until activation. Then 2 units/s over 0.2 s gives 0.4, and the zero y shows that
  // gravity stayed out.
  o.SetActive(false);
  auto& rb = o.AddComponent<Rigidbody2D>();
  o.AddComponent<CircleCollider2D>();
  rb.SetVelocity({2, 0});
  rb.SetGravityScale(0);
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  o.SetActive(true);
  StepPhysics(10);
  test::ExpectNear(o.transform().position(), {0.4f, 0});
}

}  // namespace
}  // namespace pf
