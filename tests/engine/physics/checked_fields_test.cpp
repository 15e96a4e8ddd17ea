// Physics components read from scene files: good values arrive in the components, bad
// ones are load errors that name the file, the object, the component and the field.
#include "engine/physics/checked_fields.h"

#include <string>
#include <vector>

#include "engine/data/scene_loader.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_test_assets.h"
#include "tests/engine/physics/physics_test_world.h"

namespace pf {
namespace {

// Runs scene text through the loader in two stages: PrepareScene reads and checks it, and Build
// then creates the objects in the test world. ErrorsOf stops after the first stage; Load goes
// through both.
class PhysicsSceneFieldsTest : public test::PhysicsTestWorld {
 protected:
  // Takes the inside of the "objects" array, so several objects are passed as one comma-separated
  // string without the brackets. The list is returned by value because the prepared scene it comes
  // from is a temporary that ends with this statement.
  static std::vector<std::string> ErrorsOf(const std::string& objects) {
    return SceneLoader::PrepareScene("Level 9.json", R"({"scene": "Level 9", "objects": [)" + objects + "]}")->errors();
  }
  // Returns void because ASSERT_TRUE can only be used in such a function. The assertion also keeps
  // Build from running on a scene that has errors.
  void Load(const std::string& objects) {
    auto prepared = SceneLoader::PrepareScene("Level 9.json", R"({"scene": "Level 9", "objects": [)" + objects + "]}");
    ASSERT_TRUE(prepared->ok()) << prepared->errors().front();
    prepared->Build(world());
  }
  // Looks objects up by name, not by id; the scene below gives both the same text so either reads
  // naturally. The object and the component must exist, as the result is a reference.
  template <typename T>
  T& Get(const std::string& name) {
    GameObject* o = world().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<T>();
  }

  // Being a member, it is constructed after the base world and before the test body, and destroyed
  // before that world, so it lives through every load a test makes.
  test::PhysicsTestAssets assets_{test::kTestProject};
};

TEST_F(PhysicsSceneFieldsTest, EveryPhysicsComponentTakesItsFieldsFromTheSceneFile) {
  // The joint names its partner by the id "hook". Values are chosen to differ from what a
  // component would plausibly hold anyway, so that a field which is silently skipped shows up in
  // the checks below.
  Load(R"(
    { "id": "hook", "name": "hook", "position": [0, 5],
      "components": [ { "type": "Rigidbody2D", "bodyType": "Kinematic" } ] },
    { "id": "ball", "name": "ball", "layer": "Hero", "position": [0, 3],
      "components": [
        { "type": "Rigidbody2D", "mass": 2, "gravityScale": 0.5, "drag": 0.1, "freezeRotation": true,
          "sharedMaterial": { "name": "Ms0", "friction": 0, "bounciness": 0.2 } },
        { "type": "CircleCollider2D", "radius": 0.3, "offset": [0, 0.1] },
        { "type": "CapsuleCollider2D", "size": [0.4, 1.2], "direction": "Horizontal", "isTrigger": true },
        { "type": "DistanceJoint2D", "connectedBody": "hook", "autoConfigureDistance": false, "distance": 2.5,
          "maxDistanceOnly": true } ] },
    { "id": "pipe", "name": "pipe",
      "components": [
        { "type": "EdgeCollider2D", "points": [[0, 0], [0, -3], [1, -4]], "isTrigger": true, "usedByEffector": true },
        { "type": "PointEffector2D", "forceMagnitude": -20, "forceMode": "Constant",
          "useColliderMask": true, "colliderMask": ["Hero", "Ground"] },
        { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]], "enabled": false } ] })");
  auto& rb = Get<Rigidbody2D>("ball");
  EXPECT_FLOAT_EQ(rb.mass(), 2);
  EXPECT_FLOAT_EQ(rb.gravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(rb.drag(), 0.1f);
  EXPECT_TRUE(rb.freezeRotation());
  // Fatal on purpose: the next two checks go through this pointer.
  ASSERT_NE(rb.sharedMaterial(), nullptr);
  EXPECT_EQ(rb.sharedMaterial()->name, "Ms0");
  EXPECT_FLOAT_EQ(rb.sharedMaterial()->bounciness, 0.2f);
  EXPECT_FLOAT_EQ(Get<CircleCollider2D>("ball").radius(), 0.3f);
  EXPECT_EQ(Get<CircleCollider2D>("ball").attachedRigidbody(), &rb);
  EXPECT_EQ(Get<CapsuleCollider2D>("ball").direction(), CapsuleDirection2D::Horizontal);
  EXPECT_TRUE(Get<CapsuleCollider2D>("ball").isTrigger());
  EXPECT_EQ(Get<Rigidbody2D>("hook").bodyType(), RigidbodyType2D::Kinematic);
  auto& joint = Get<DistanceJoint2D>("ball");
  EXPECT_EQ(joint.connectedBody(), &Get<Rigidbody2D>("hook"));
  // The hook at (0, 5) and the ball at (0, 3) stand 2 apart, so 2.5 can only have come from the
  // file. With autoConfigureDistance false, the measured distance must not replace it.
  EXPECT_FLOAT_EQ(joint.distance(), 2.5f);
  EXPECT_EQ(Get<EdgeCollider2D>("pipe").pointCount(), 3);
  // Three points joined in a row make two segments, each its own shape.
  EXPECT_EQ(Get<EdgeCollider2D>("pipe").shapeCount(), 2);
  auto& effector = Get<PointEffector2D>("pipe");
  // The two layer names become bits 8 and 9 of the mask, 256 + 512 = 768. The mask holds one bit
  // per layer, so the order of the names in the file has no effect.
  EXPECT_EQ(effector.colliderMask.value, (1u << 8) | (1u << 9));
  EXPECT_EQ(effector.forceMode, EffectorForceMode2D::Constant);
  EXPECT_FALSE(Get<PolygonCollider2D>("pipe").enabled());
  // The step comes after the field checks, so those see the values as loaded, before the
  // simulation can act on them.
  StepPhysics();
  EXPECT_TRUE(joint.isConnected());
}

TEST_F(PhysicsSceneFieldsTest, BadPhysicsValuesAreLoadErrorsNamingFileObjectComponentAndField) {
  struct Case {
    // Pasted as it stands into the object's "components" array, so one row may hold several
    // components. The connectedBody rows use this to put a Rigidbody2D beside the joint, which
    // leaves the bad reference as the only error.
    const char* component;
    // Text the error must contain to show where the problem is. For a joint with no body of its
    // own, no single field is at fault, so that row gives the component type instead.
    const char* field;
    const char* expected;
  };
  // Rows for the same field fail for different reasons. The polygon with two points has too few,
  // while the one with four has enough but lies on a single line, so it gets past the count and
  // must be caught by the second rule.
  const Case cases[] = {
      {R"({ "type": "BoxCollider2D", "size": [0, 1] })", "size", "a size above 0 on both axes"},
      {R"({ "type": "BoxCollider2D", "size": [2, -1] })", "size", "a size above 0 on both axes"},
      {R"({ "type": "CapsuleCollider2D", "size": [0.5, 0] })", "size", "a size above 0 on both axes"},
      {R"({ "type": "CircleCollider2D", "radius": 0 })", "radius", "a number above 0"},
      {R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 1]] })", "points", "at least 3 points"},
      {R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2], [3, 3]] })", "points",
       "not all on one line"},
      {R"({ "type": "EdgeCollider2D", "points": [[0, 0]] })", "points", "at least 2 points"},
      {R"({ "type": "Rigidbody2D", "mass": -1 })", "mass", "a number above 0"},
      {R"({ "type": "Rigidbody2D", "drag": -0.5 })", "drag", "a number of 0 or more"},
      {R"({ "type": "CircleCollider2D", "sharedMaterial": { "friction": -1 } })", "sharedMaterial",
       "friction and bounciness of 0 or more"},
      {R"({ "type": "Rigidbody2D" }, { "type": "DistanceJoint2D", "connectedBody": "nowhere" })", "connectedBody",
       "nowhere"},
      {R"({ "type": "Rigidbody2D" }, { "type": "DistanceJoint2D", "connectedBody": "plain" })", "connectedBody",
       "has no Rigidbody2D"},
      {R"({ "type": "DistanceJoint2D" })", "DistanceJoint2D", "needs a Rigidbody2D on the same object"},
      {R"({ "type": "PointEffector2D", "colliderMask": ["Ground", "Clouds"] })", "colliderMask", "a layer name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // The object "plain" has no components. It is there so that a joint can point at something
    // that exists but has no Rigidbody2D, as opposed to "nowhere", which matches no object.
    const auto errors = ErrorsOf(
        std::string(R"({ "id": "plain", "name": "plain" }, { "id": "gate", "name": "Gate", "components": [ )") +
        c.component + " ] }");
    // One bad value must give exactly one error, with no follow-on complaints. It is fatal because
    // errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    const std::string& e = errors[0];
    EXPECT_NE(e.find("Level 9.json"), std::string::npos) << e;
    // The search is case-sensitive, so it matches the id "gate" and not the name "Gate".
    EXPECT_NE(e.find("gate"), std::string::npos) << e;
    EXPECT_NE(e.find(c.field), std::string::npos) << e;
    EXPECT_NE(e.find(c.expected), std::string::npos) << e;
  }
  // Several rows contain a valid Rigidbody2D, and still no body exists: checking a scene must not
  // touch the physics world.
  EXPECT_EQ(physics().bodyCount(), 0);  // nothing was built
}

}  // namespace
}  // namespace pf
