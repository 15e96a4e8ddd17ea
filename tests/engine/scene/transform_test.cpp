/*
 * Checks that a 2D transform's world pose follows from its local values and its parent chain. Each
 * test builds a small hierarchy with CreateObject, writes local or world values, and reads the
 * derived ones back from the same transform or a relative. The later tests cover sibling order,
 * among children and among scene roots, and the active state a child takes on when it is
 * reparented.
 */
#include "engine/scene/transform.h"

#include "tests/support/test_engine.h"

namespace pf {
namespace {

class TransformTest : public test::TestEngine {};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
  Transform& parent = world().CreateObject("p").transform();
  Transform& child = world().CreateObject("c", &parent).transform();
  parent.SetLocalPosition({2, 1});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2});
  child.SetLocalPosition({1, 0});
  child.SetLocalRotation(10);
  ExpectNear(child.position(), {2, 3});  // (1,0) scaled to (2,0), turned to (0,2), moved by (2,1)
  EXPECT_NEAR(child.rotation(), 100, 1e-5f);
  ExpectNear(child.lossyScale(), {2, 2});
  ExpectNear(child.InverseTransformPoint(child.position()), {0, 0});
}

TEST_F(TransformTest, MovingAParentMovesItsChildrenAndChangesTheirStamps) {
  Transform& parent = world().CreateObject("p").transform();
  Transform& child = world().CreateObject("c", &parent).transform();
  child.SetLocalPosition({1, 1});
  // Taken before the parent moves. The test compares stamps for inequality, so it relies on no
  // particular value or step size.
  const auto stamp = child.worldStamp();
  parent.SetPosition({5, 0});
  EXPECT_NE(child.worldStamp(), stamp);
  ExpectNear(child.position(), {6, 1});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
  Transform& platform = world().CreateObject("platform").transform();
  platform.SetPosition({3, 2});
  platform.SetLocalRotation(30);
  Transform& hero = world().CreateObject("hero").transform();
  hero.SetPosition({4, 2});

  hero.SetParent(&platform);  // carried: world pose stays
  ExpectNear(hero.position(), {4, 2});
  // The platform is turned by 30, so the carried local rotation has to be -30 for the sum to come
  // out at 0.
  EXPECT_NEAR(hero.rotation(), 0, 1e-4f);
  // Moves the platform by (0,3), which takes the attached hero from (4,2) to (4,5).
  platform.SetPosition({3, 5});
  ExpectNear(hero.position(), {4, 5});
  hero.SetParent(nullptr);
  ExpectNear(hero.position(), {4, 5});

  // As a root the hero has equal local and world positions, (4,5). Passing false keeps those
  // numbers but now counts them from the platform, so the world pose jumps.
  hero.SetParent(&platform, false);  // local values stay
  ExpectNear(hero.localPosition(), {4, 5});
}

TEST_F(TransformTest, NegativeScaleMirrorsChildrenLikeFacing) {
  Transform& hero = world().CreateObject("hero").transform();
  Transform& hand = world().CreateObject("hand", &hero).transform();
  hand.SetLocalPosition({0.5f, 0});
  hero.SetLocalScale({-1, 1});
  ExpectNear(hand.position(), {-0.5f, 0});
  EXPECT_LT(hand.lossyScale().x, 0);
}

TEST_F(TransformTest, SiblingIndexOrdersChildrenAndRoots) {
  Transform& parent = world().CreateObject("p").transform();
  Transform& a = world().CreateObject("a", &parent).transform();
  Transform& b = world().CreateObject("b", &parent).transform();
  Transform& c = world().CreateObject("c", &parent).transform();
  // The order goes from a,b,c to b,c,a here, and to c,b,a once c is set to index 0.
  a.SetAsLastSibling();
  EXPECT_EQ(parent.GetChild(0), &b);
  EXPECT_EQ(parent.GetChild(2), &a);
  c.SetSiblingIndex(0);
  EXPECT_EQ(c.GetSiblingIndex(), 0);
  EXPECT_EQ(parent.Find("a"), &a);

  Transform& root2 = world().CreateObject("root2").transform();
  EXPECT_EQ(root2.GetSiblingIndex(), 1);
  root2.SetAsFirstSibling();
  EXPECT_EQ(world().activeScene().roots().front(), &root2.gameObject());
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheChild) {
  GameObject& hidden = world().CreateObject("hidden");
  hidden.SetActive(false);
  GameObject& item = world().CreateObject("item");
  // item's own active flag is left alone, so leaving the hidden parent is enough to make it active
  // again.
  item.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(item.activeInHierarchy());
  item.transform().SetParent(nullptr);
  EXPECT_TRUE(item.activeInHierarchy());
}

}  // namespace
}  // namespace pf
