// CreatureTestWorld: the hero's test world (floor and Hero template helpers) with the
// shipped creature templates placed in code, for the small creatures' tests.
#pragma once

#include <cmath>
#include <string_view>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {

class CreatureTestWorld : public HeroTestWorld {
 protected:
  /// An instance of `path` with its origin at `position`, woken by one frame; the first
  /// component T on it or its children is returned.
  template <typename T>
  T& Place(std::string_view path, pf::Vec2 position, pf::Vec2 scale = {1, 1}) {
    pf::GameObject* root = Instantiate(path);
    EXPECT_NE(root, nullptr) << path;
    root->transform().SetPosition(position);
    root->transform().SetLocalScale(scale);
    Step();
    T* component = root->GetComponentInChildren<T>(true);
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  /// The animation playing on track 0 of the skeleton on `object` or its children.
  static std::string_view Playing(const pf::GameObject& object) {
    const auto* skeleton = object.GetComponentInChildren<pf::SkeletonAnimation>(true);
    return skeleton ? skeleton->animationName() : std::string_view();
  }
  static std::string_view Playing(const pf::Component& component) { return Playing(component.gameObject()); }
};

}  // namespace pinfall::test
