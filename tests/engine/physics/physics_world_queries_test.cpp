// Queries of PhysicsWorld (and the Physics2D front that forwards to them).
#include <algorithm>

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

// A row of shapes along the x axis, centred on y = 0:
//   near  box  x 1.5..2.5  layer 0
//   wall  box  x 3.5..4.5  layer 8
//   mist  box  x 5.5..6.5  layer 0, trigger
//   ball  circle x 7.5..8.5 layer 0
//   pill  capsule x 9.5..10.5 (three shapes) layer 0
//   hidden box x 11.5..12.5 on "Ignore Raycast"
class PhysicsQueriesTest : public test::PhysicsTestWorld {
 protected:
  // The shapes are made from left to right, and the overlap tests rely on that order of creation.
  // None gets a rigid body, so the row stays put.
  PhysicsQueriesTest() {
    near_ = StaticBox("near", {2, 0}, {1, 1}).GetComponent<Collider2D>();
    GameObject& wall = StaticBox("wall", {4, 0}, {1, 1});
    wall.SetLayer(8);
    wall_ = wall.GetComponent<Collider2D>();
    GameObject& mist = StaticBox("mist", {6, 0}, {1, 1});
    mist_ = mist.GetComponent<Collider2D>();
    mist_->SetIsTrigger(true);
    GameObject& ball = Object("ball", {8, 0});
    ball_ = &ball.AddComponent<CircleCollider2D>();
    GameObject& pill = Object("pill", {10, 0});
    auto& capsule = pill.AddComponent<CapsuleCollider2D>();
    // Width 1 and height 2 give caps of radius 0.5 centred at y = 0.5 and y = -0.5, the figures
    // the point tests below depend on.
    capsule.SetSize({1, 2});
    pill_ = &capsule;
    GameObject& hidden = StaticBox("hidden", {12, 0}, {1, 1});
    hidden.SetLayer(LayerMask::kIgnoreRaycastLayer);
    hidden_ = hidden.GetComponent<Collider2D>();
  }

  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (const auto* c : colliders) out.push_back(c->gameObject().name());
    return out;
  }

  // Borrowed from the objects above, which the test world owns; no test here destroys one.
  Collider2D* near_;
  Collider2D* wall_;
  Collider2D* mist_;
  Collider2D* ball_;
  Collider2D* pill_;
  Collider2D* hidden_;
  // Output buffers reused from call to call: tests compare them right after a query without
  // clearing, so a query has to replace the old contents.
  std::vector<RaycastHit2D> hits_;
  std::vector<Collider2D*> found_;
};

TEST_F(PhysicsQueriesTest, ARayReportsTheNearestColliderWithPointNormalAndDistance) {
  const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, near_);
  test::ExpectNear(hit.point, {1.5f, 0});
  test::ExpectNear(hit.normal, {-1, 0});
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_EQ(hit.transform, &near_->transform());
  // Nothing lies at negative x, and a result without a collider converts to false.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));  // stops short
}

TEST_F(PhysicsQueriesTest, AllHitsComeNearestFirstOncePerColliderAndMasksChooseLayers) {
  struct Case {
    LayerMask mask;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {LayerMask::DefaultRaycastLayers(), {"near", "wall", "mist", "ball", "pill"}},
      {LayerMask::Everything(), {"near", "wall", "mist", "ball", "pill", "hidden"}},
      {LayerMask::FromLayer(8), {"wall"}},
      {~LayerMask::FromLayer(8) & LayerMask::DefaultRaycastLayers(), {"near", "mist", "ball", "pill"}},
      {LayerMask::Nothing(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask.value);
    // The return value has to match the number of entries written, zero for the empty mask. The
    // pill counts once in spite of its three shapes.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, c.mask, hits_), static_cast<int>(c.expected.size()));
    EXPECT_EQ(Names(hits_), c.expected);
    EXPECT_TRUE(std::is_sorted(hits_.begin(), hits_.end(),
                               [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; }));
  }
  // The last case left hits_ empty, so the row is cast again. Each shape is 1 wide, so its front
  // lies 0.5 before its centre: the wall at x = 4 is met at 3.5.
  Physics2D::RaycastAll({0, 0}, {1, 0}, 20, LayerMask::Everything(), hits_);
  const float expectedDistances[] = {1.5f, 3.5f, 5.5f, 7.5f, 9.5f, 11.5f};
  for (std::size_t i = 0; i < hits_.size(); ++i) EXPECT_NEAR(hits_[i].distance, expectedDistances[i], 1e-4f) << i;
}

TEST_F(PhysicsQueriesTest, TriggersAreHitUnlessTheSettingsSayOtherwise) {
  EXPECT_EQ(Physics2D::Raycast({5, 0}, {1, 0}).collider, mist_);
  physics().SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Raycast({5, 0}, {1, 0}).collider, ball_);
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), nullptr);
}

TEST_F(PhysicsQueriesTest, ARayStartingInsideAColliderHitsItAtTheOrigin) {
  RaycastHit2D hit = Physics2D::Raycast({2, 0.2f}, {1, 0});
  EXPECT_EQ(hit.collider, near_);
  // Exactly zero, with the point at the origin: the hit isn't moved back to the face at 1.5. The
  // normal faces against the ray.
  EXPECT_EQ(hit.distance, 0);
  test::ExpectNear(hit.point, {2, 0.2f});
  test::ExpectNear(hit.normal, {-1, 0});
  // A piece that looks one unit ahead counts itself among the hits.
  EXPECT_EQ(Physics2D::RaycastAll({2, 0}, {1, 0}, 1, LayerMask::Everything(), hits_), 1);
  // The collider around the origin is now passed over, and the ray goes on to the wall's face at
  // 3.5.
  physics().SetQueriesStartInColliders(false);
  hit = Physics2D::Raycast({2, 0.2f}, {1, 0});
  EXPECT_EQ(hit.collider, wall_);
}

TEST_F(PhysicsQueriesTest, AZeroLengthRayFindsTheColliderUnderAPoint) {
  // A direction of zero makes this a point test: (4.2, 0.3) lies within the wall's 3.5..4.5 by
  // -0.5..0.5.
  EXPECT_EQ(Physics2D::Raycast({4.2f, 0.3f}, {0, 0}).collider, wall_);
  EXPECT_EQ(Physics2D::Raycast({8, 0.4f}, {0, 0}).collider, ball_);
  // The offset of (0.45, 0.45) from the centre is 0.64 long, beyond the radius of 0.5.
  EXPECT_FALSE(Physics2D::Raycast({8.45f, 0.45f}, {0, 0}));  // outside the circle, inside its box
  EXPECT_FALSE(Physics2D::Raycast({3, 0}, {0, 0}));
  EXPECT_FALSE(Physics2D::Raycast({4.2f, 0}, {0, 0}, 0, LayerMask::FromLayer(0)));
}

TEST_F(PhysicsQueriesTest, ALinecastCoversOnlyItsSegment) {
  EXPECT_EQ(Physics2D::Linecast({0, 0}, {3, 0}).collider, near_);
  EXPECT_FALSE(Physics2D::Linecast({2.6f, 0}, {3.4f, 0}));
  EXPECT_EQ(Physics2D::Linecast({3, 0}, {0, 0}).collider, near_);
  // Coming from the right, the segment enters through the face at 2.5, not the one at 1.5.
  test::ExpectNear(Physics2D::Linecast({3, 0}, {0, 0}).point, {2.5f, 0});
  // The end at x = 7 takes in the mist, which reaches 6.5, but stops before the ball at 7.5.
  EXPECT_EQ(Physics2D::LinecastAll({0, 0}, {7, 0}, LayerMask::Everything(), hits_), 3);
}

TEST_F(PhysicsQueriesTest, ABoxCastSweepsItsBoxAndStopsAtTheFirstTouch) {
  const RaycastHit2D hit = Physics2D::BoxCast({0, 0}, {0.4f, 0.4f}, 0, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, near_);
  // The half width of 0.2 comes off the 1.5 to the face, so the centre stops near 1.3; the
  // tolerance is far wider than a ray's 1e-4.
  EXPECT_NEAR(hit.distance, 1.3f, 0.03f);  // the box's front reaches x = 1.5
  test::ExpectNear(hit.centroid, {hit.distance, 0});
  test::ExpectNear(hit.normal, {-1, 0}, 1e-3f);
  EXPECT_NEAR(hit.point.x, 1.5f, 0.03f);
  // A box taller than the gap between rows still passes above everything.
  EXPECT_FALSE(Physics2D::BoxCast({0, 2}, {0.4f, 0.4f}, 0, {1, 0}, 20));
  // After 7 units the front is at 7.2, short of the ball at 7.5.
  EXPECT_EQ(Physics2D::BoxCastAll({0, 0}, {0.4f, 0.4f}, 0, {1, 0}, 7, LayerMask::DefaultRaycastLayers(), hits_), 3);
  EXPECT_EQ(Names(hits_), (std::vector<std::string>{"near", "wall", "mist"}));
}

TEST_F(PhysicsQueriesTest, ABoxCastOfDistanceZeroIsAnOverlapTestThatHonoursTheAngle) {
  struct Case {
    Vec2 center;
    Vec2 size;
    float angle;
    const char* expected;  // "" for nothing
  };
  // At 30 degrees the bar still reaches 0.87 to either side of x = 3, beyond the faces at 2.5 and
  // 3.5; at 90 degrees it covers only 2.95 to 3.05.
  const Case cases[] = {
      {{2.6f, 0}, {0.4f, 0.4f}, 0, "near"},  // reaches into "near"
      {{3, 0}, {0.4f, 0.4f}, 0, ""},         // in the gap
      {{3, 0}, {2, 0.1f}, 0, "near"},        // long enough for both sides; "near" was made first
      {{3, 0}, {2, 0.1f}, 90, ""},           // stood up, it fits the gap
      {{3, 0}, {2, 0.1f}, 30, "near"},
  };
  auto name = [](const Collider2D* c) { return c ? c->gameObject().name() : std::string(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const RaycastHit2D hit = Physics2D::BoxCast(c.center, c.size, c.angle, {0, 0}, 0);
    EXPECT_EQ(name(hit.collider), c.expected);
    EXPECT_EQ(name(Physics2D::OverlapBox(c.center, c.size, c.angle)), c.expected);
    EXPECT_EQ(hit.distance, 0);
  }
}

TEST_F(PhysicsQueriesTest, OverlapsListEveryColliderInTheOrderTheyWereMade) {
  // The box spans x 1.5 to 10.5, so the hidden one at 11.5 stays out even though the mask admits
  // its layer.
  EXPECT_EQ(Physics2D::OverlapBoxAll({6, 0}, {9, 1}, 0, LayerMask::Everything(), found_), 5);
  EXPECT_EQ(Names(found_), (std::vector<std::string>{"near", "wall", "mist", "ball", "pill"}));
  EXPECT_EQ(Physics2D::OverlapBoxAll({6, 0}, {9, 1}, 0, LayerMask::FromLayer(8), found_), 1);
  EXPECT_EQ(Physics2D::OverlapCircleAll({5, 0}, 1.2f, LayerMask::Everything(), found_), 2);
  EXPECT_EQ(Names(found_), (std::vector<std::string>{"wall", "mist"}));
  EXPECT_EQ(Physics2D::OverlapPointAll({10, 0.9f}, LayerMask::Everything(), found_), 1);       // in the capsule's cap
  EXPECT_EQ(Physics2D::OverlapPointAll({10.45f, 0.95f}, LayerMask::Everything(), found_), 0);  // beside the cap
}

TEST_F(PhysicsQueriesTest, QueriesSeeObjectsWhereCodeHasJustMovedThem) {
  near_->transform().SetPosition({2, 5});
  // No step runs between the move and the query, so the new position has to be visible to a query
  // straight away.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, wall_);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 5}), near_);
}

TEST_F(PhysicsQueriesTest, DisabledCollidersAreNotFound) {
  near_->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, wall_);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
}

TEST_F(PhysicsQueriesTest, NonFiniteInputIsLoggedAndFindsNothing) {
  LogCapture log;
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
  // This input is finite; it is the zero width that gets refused, with one error like the other
  // two calls.
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {0, 1}, 0, {1, 0}));
  EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, nan}, 0), nullptr);
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 3);
}

}  // namespace
}  // namespace pf
