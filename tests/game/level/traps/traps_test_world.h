// TrapsTestWorld: the hero's test world with the shipped trap templates placed in code,
// for the traps' tests.
#pragma once

#include <string_view>

#include "engine/scene/game_object.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {

class TrapsTestWorld : public HeroTestWorld {
 protected:
  /// An instance of `path` with its origin at `position`, turned `degrees`, woken by one
  /// frame; its component T is returned.
  template <typename T>
  T& Place(std::string_view path, pf::Vec2 position, float degrees = 0) {
    pf::GameObject* root = Instantiate(path);
    EXPECT_NE(root, nullptr) << path;
    root->transform().SetPosition(position);
    root->transform().SetRotation(degrees);
    Step();
    T* component = root->GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  /// Runs fixed steps until `done` holds or `seconds` have passed; whether it holds.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    const int steps = static_cast<int>(seconds / 0.02);
    for (int i = 0; i < steps && !done(); ++i) StepFixed(1);
    return done();
  }
};

}  // namespace pinfall::test
