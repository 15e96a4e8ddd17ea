// PipesTestWorld: the monsters' test world with the shipped pipe and bubble templates and
// a stand-in cargo for the carried-object cases.
#pragma once

#include <string_view>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/hero/locked_object.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall::test {

/// A carryable object that records how it is frozen and let go.
class CargoProbe final : public LockedObject {
 public:
  int locks = 0;
  int unlocks = 0;
  void LockObject() override {
    ++locks;
    if (auto* body = gameObject().GetComponent<pf::Rigidbody2D>()) {
      body->SetIsKinematic(true);
      body->SetVelocity({});
    }
  }
  void UnLockObject() override {
    ++unlocks;
    if (auto* body = gameObject().GetComponent<pf::Rigidbody2D>()) body->SetIsKinematic(false);
    transform().SetParent(nullptr);
  }
};

class PipesTestWorld : public MonsterTestWorld {
 protected:
  /// A template instance at `position`, woken by one frame.
  pf::GameObject& PlaceTemplate(std::string_view path, pf::Vec2 position) {
    pf::GameObject* root = Instantiate(path);
    EXPECT_NE(root, nullptr) << path;
    root->transform().SetPosition(position);
    Step();
    return *root;
  }

  /// A small dynamic ball with `tag` that a bubble may carry.
  CargoProbe& Cargo(std::string_view tag, pf::Vec2 position) {
    pf::GameObject& o = world().CreateObject(std::string(tag));
    o.SetTag(std::string(tag));
    o.transform().SetPosition(position);
    o.AddComponent<pf::Rigidbody2D>();
    o.AddComponent<pf::CircleCollider2D>().SetRadius(0.15f);
    return o.AddComponent<CargoProbe>();
  }

  /// Runs fixed steps until `done` holds, at most `seconds` of game time; whether it did.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    const int steps = static_cast<int>(seconds / 0.02);
    for (int i = 0; i < steps && !done(); ++i) StepFixed(1);
    return done();
  }
};

}  // namespace pinfall::test
