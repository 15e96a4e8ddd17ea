// PhysicsTestWorld: a headless engine with a physics world, steps of exactly one fixed
// step, builders for the usual bodies and a recorder of contact callbacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace pf::test {

/// Writes every contact callback of its object as a line: "TriggerBegin <other object>",
/// "CollisionEnd <other object>"... into a journal shared by the test, prefixed with the
/// receiving object's name. Keeps the last collision it saw.
class ContactRecorder : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  Collision2D lastBegin;
  Collision2D lastEnd;

  void OnTriggerBegin(Collider2D& other) override { Note("TriggerBegin", other); }
  void OnTriggerEnd(Collider2D& other) override { Note("TriggerEnd", other); }
  void OnCollisionBegin(const Collision2D& c) override {
    lastBegin = c;
    Note("CollisionBegin", *c.collider);
  }
  void OnCollisionEnd(const Collision2D& c) override {
    lastEnd = c;
    Note("CollisionEnd", *c.collider);
  }

 private:
  void Note(const char* what, Collider2D& other) {
    if (journal) journal->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

class PhysicsTestWorld : public TestEngine {
 protected:
  explicit PhysicsTestWorld(const PhysicsSettings& settings = PhysicsSettings()) {
    physics_ = &engine().AddSystem(std::make_unique<PhysicsWorld>(engine(), settings));
  }
  // The engine goes first: tearing the world down ends contacts, which recorders write
  // into this fixture's journal.
  ~PhysicsTestWorld() override { engine_.reset(); }

  PhysicsWorld& physics() { return *physics_; }

  /// Runs `steps` frames of exactly one fixed step each.
  void StepPhysics(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine().Frame(engine().time().fixedDeltaTime);
  }

  GameObject& Object(const std::string& name, Vec2 position, Transform* parent = nullptr) {
    GameObject& o = world().CreateObject(name, parent);
    o.transform().SetPosition(position);
    return o;
  }

  /// A box collider object; with `type` it also gets a rigid body of that type.
  GameObject& Box(const std::string& name, Vec2 position, Vec2 size, const RigidbodyType2D* type = nullptr,
                  Transform* parent = nullptr) {
    GameObject& o = Object(name, position, parent);
    if (type) o.AddComponent<Rigidbody2D>().SetBodyType(*type);
    o.AddComponent<BoxCollider2D>().SetSize(size);
    return o;
  }
  GameObject& StaticBox(const std::string& name, Vec2 position, Vec2 size) { return Box(name, position, size); }
  GameObject& DynamicBox(const std::string& name, Vec2 position, Vec2 size) {
    static constexpr RigidbodyType2D kDynamic = RigidbodyType2D::Dynamic;
    return Box(name, position, size, &kDynamic);
  }
  GameObject& KinematicBox(const std::string& name, Vec2 position, Vec2 size) {
    static constexpr RigidbodyType2D kKinematic = RigidbodyType2D::Kinematic;
    return Box(name, position, size, &kKinematic);
  }
  GameObject& Ball(const std::string& name, Vec2 position, float radius) {
    GameObject& o = Object(name, position);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    return o;
  }

  /// Adds a recorder writing into this test's journal.
  ContactRecorder& Record(GameObject& o) {
    auto& r = o.AddComponent<ContactRecorder>();
    r.journal = &journal_;
    return r;
  }
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

  std::vector<std::string> journal_;
  PhysicsWorld* physics_ = nullptr;
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace pf::test
