/*
 * Checks that a collider's reported bounds, its physics shapes and the answers of point queries
 * agree with each other. The tests change a component's size, offset, points or transform, then
 * compare bounds and shapeCount with Physics2D::OverlapPoint or the collider's own OverlapPoint.
 * Some changes are read back straight away and others after a physics step. Contact queries are
 * different: IsTouching is asked again only once steps have let the bodies meet.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

class PhysicsCollider2DTest : public test::PhysicsTestWorld {};

TEST_F(PhysicsCollider2DTest, BoundsFollowOffsetScaleRotationAndMirroring) {
  struct Case {
    const char* name;
    Vec2 scale;
    float rotation;
    // Given as centre, then size. Scale acts on both offset and size: (2, 3) moves the centre from
    // 11 to 10 + 1 × 2 = 12 and makes the size 4 × 3. Mirroring puts the centre at 10 - 1 = 9 but
    // the size stays positive. A quarter turn carries the offset (1, 0) to (0, 1) and swaps width
    // and height.
    Bounds2D expected;
  };
  // A 2 × 1 box offset by (1, 0) on an object at (10, 0).
  const Case cases[] = {
      {"plain", {1, 1}, 0, {{11, 0}, {2, 1}}},
      {"scaled", {2, 3}, 0, {{12, 0}, {4, 3}}},
      {"mirrored", {-1, 1}, 0, {{9, 0}, {2, 1}}},  // facing left flips the offset
      {"turned", {1, 1}, 90, {{10, 1}, {1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = Object("box", {10, 0});
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({2, 1});
    box.SetOffset({1, 0});
    o.transform().SetLocalScale(c.scale);
    o.transform().SetLocalRotation(c.rotation);
    // No step runs between the transform changes and this call, so the bounds and the query after
    // it must already take them into account.
    const Bounds2D b = box.bounds();
    test::ExpectNear(b.center, c.expected.center);
    test::ExpectNear(b.size, c.expected.size);
    // The physics shape is where the bounds say.
    EXPECT_EQ(Physics2D::OverlapPoint(c.expected.center), &box);
    // The cases share one position and the query expects this very box, so the old one must be
    // gone before the next is created.
    world().Destroy(o);
    Step();
  }
}

TEST_F(PhysicsCollider2DTest, EachShapeReportsItsOwnBounds) {
  GameObject& a = Object("circle", {0, 0});
  a.transform().SetLocalScale({1, 3});
  auto& circle = a.AddComponent<CircleCollider2D>();
  circle.SetRadius(0.5f);
  // The radius is 0.5 × 3 = 1.5, which gives a width and height of 3.
  test::ExpectNear(circle.bounds().size, {3, 3});  // stays round, sized by the larger axis

  GameObject& b = Object("capsule", {5, 0});
  auto& capsule = b.AddComponent<CapsuleCollider2D>();
  capsule.SetSize({1, 3});
  test::ExpectNear(capsule.bounds().size, {1, 3});
  // Lying sideways, the round ends take their diameter from the height. That is 3, more than the
  // width of 1, so no straight part is left between them.
  capsule.SetDirection(CapsuleDirection2D::Horizontal);
  EXPECT_EQ(capsule.shapeCount(), 1);               // a sideways capsule 1 wide and 3 tall is a circle...
  test::ExpectNear(capsule.bounds().size, {3, 3});  // ...of half its height

  GameObject& c = Object("edge", {0, 5});
  auto& edge = c.AddComponent<EdgeCollider2D>();
  const Vec2 points[] = {{0, 0}, {2, 1}, {3, -1}};
  edge.SetPoints(points);
  // The points span x from 0 to 3 and, with the object at y = 5, y from 4 to 6. The centre is the
  // middle of that span, not the average of the points.
  test::ExpectNear(edge.bounds().center, {1.5f, 5});
  test::ExpectNear(edge.bounds().size, {3, 2});
  EXPECT_EQ(edge.shapeCount(), 2);
}

TEST_F(PhysicsCollider2DTest, ACapsuleIsABoxBetweenTwoHalfCircles) {
  GameObject& o = Object("hero", {0, 0});
  auto& capsule = o.AddComponent<CapsuleCollider2D>();
  capsule.SetSize({1, 3});
  // A size of 1 × 3 gives circles of radius 0.5 centred at y = 1 and y = -1, with a box 2 tall
  // between them. The point (0.45, 1.45) is about 0.64 from the upper centre, so it falls outside.
  EXPECT_EQ(capsule.shapeCount(), 3);
  EXPECT_TRUE(capsule.OverlapPoint({0, 1.45f}));       // top of the round end
  EXPECT_TRUE(capsule.OverlapPoint({0.45f, 0.95f}));   // the straight side
  EXPECT_FALSE(capsule.OverlapPoint({0.45f, 1.45f}));  // where a box would have its corner
}

TEST_F(PhysicsCollider2DTest, AConcavePolygonIsSolidOnlyWhereItsOutlineIs) {
  GameObject& o = Object("l", {0, 0});
  auto& polygon = o.AddComponent<PolygonCollider2D>();
  // An L: the notch at the top right is empty. Clockwise, to show the winding is free.
  const Vec2 outline[] = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  ASSERT_TRUE(polygon.SetPoints(outline));
  // An L is not convex, so it takes more than one shape to fill it without covering the notch.
  EXPECT_GT(polygon.shapeCount(), 1);
  EXPECT_TRUE(polygon.OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(polygon.OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(polygon.OverlapPoint({1.5f, 1.5f}));
  // The bounds still enclose the empty notch, so a point inside them is not necessarily inside the
  // collider.
  test::ExpectNear(polygon.bounds().size, {2, 2});
}

TEST_F(PhysicsCollider2DTest, DegenerateShapesAtRunTimeHaveNoShapeAndComeBack) {
  GameObject& o = Object("fx", {0, 0});
  auto& box = o.AddComponent<BoxCollider2D>();
  EXPECT_EQ(box.shapeCount(), 1);
  // Only the shape goes away. The component keeps its own size, which is why restoring the scale
  // is enough to bring the shape back.
  o.transform().SetLocalScale({0, 0});  // a tween scaling the object to nothing
  StepPhysics();
  EXPECT_EQ(box.shapeCount(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  o.transform().SetLocalScale({1, 1});
  StepPhysics();
  EXPECT_EQ(box.shapeCount(), 1);

  auto& edge = Object("beam", {0, 0}).AddComponent<EdgeCollider2D>();
  const Vec2 single[] = {{1, 1}};
  // A scene file with fewer than two edge points is a load error, but from code the same list is
  // accepted and simply yields no shape.
  edge.SetPoints(single);  // a beam that hit nothing
  EXPECT_EQ(edge.shapeCount(), 0);
  // Two points are enough by count, but they coincide, so the segment between them has no length.
  const Vec2 same[] = {{1, 1}, {1, 1}};
  edge.SetPoints(same);
  EXPECT_EQ(edge.shapeCount(), 0);
}

TEST_F(PhysicsCollider2DTest, BadValuesFromCodeAreLoggedAndLeaveTheShapeAsItWas) {
  LogCapture log;
  GameObject& o = Object("gate", {0, 0});
  auto& box = o.AddComponent<BoxCollider2D>();
  box.SetSize({0, 1});
  // NaN compares false with every number, so a check written only as "not above 0 is bad" or "0 or
  // less is bad" behaves differently here; the value has to be refused like the zero before it.
  box.SetSize({1, std::nanf("")});
  auto& polygon = o.AddComponent<PolygonCollider2D>();
  const Vec2 line[] = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_FALSE(polygon.SetPoints(line));
  // The size and the four polygon points are the ones the components started with, so a refused
  // call must not store part of its values.
  test::ExpectNear(box.size(), {1, 1});
  EXPECT_EQ(polygon.points().size(), 4u);
  // One error for each refused call: two sizes and one polygon.
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("'gate'"));
}

TEST_F(PhysicsCollider2DTest, ResizingAColliderTakesEffectAtOnce) {
  GameObject& o = Object("sensor", {0, 0});
  auto& capsule = o.AddComponent<CapsuleCollider2D>();
  capsule.SetIsTrigger(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.2f}), nullptr);
  // With the offset, a height of 3 spans y from -1 to 2. The top circle has radius 0.25 and its
  // centre at y = 1.75, so the point at 1.9 lies inside it. No step runs before the query.
  capsule.SetSize({0.5f, 3});
  capsule.SetOffset({0, 0.5f});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.9f}), &capsule);
}

TEST_F(PhysicsCollider2DTest, IsTouchingReflectsReportedContacts) {
  GameObject& ground = StaticBox("ground", {0, 0}, {4, 0.5f});
  ground.SetLayer(8);
  // The ground's top is at 0.25 and the ball's lowest point at 0.6 - 0.25 = 0.35, so they start
  // 0.1 apart and the first check must be false.
  GameObject& ball = Ball("ball", {0, 0.6f}, 0.25f);
  auto& ballCollider = *ball.GetComponent<Collider2D>();
  EXPECT_FALSE(ballCollider.IsTouching(*ground.GetComponent<Collider2D>()));
  StepPhysics(20);
  EXPECT_TRUE(ballCollider.IsTouching(*ground.GetComponent<Collider2D>()));
  // The mask is matched against the layer of the collider being touched, here the ground on layer
  // 8.
  EXPECT_TRUE(ballCollider.IsTouchingLayers(LayerMask::FromLayer(8)));
  EXPECT_FALSE(ballCollider.IsTouchingLayers(LayerMask::FromLayer(9)));
}

}  // namespace
}  // namespace pf
