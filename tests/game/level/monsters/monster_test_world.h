// MonsterTestWorld: the hero's test world with the shipped monster templates placed in
// code, for the monsters' tests.
#pragma once

#include <string_view>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {

class MonsterTestWorld : public HeroTestWorld {
 protected:
  /// An instance of `path` with its origin at `position`, facing left when asked, woken
  /// by one frame; its component T is returned.
  template <typename T>
  T& Place(std::string_view path, pf::Vec2 position, bool faceLeft = false) {
    pf::GameObject* root = Instantiate(path);
    EXPECT_NE(root, nullptr) << path;
    root->transform().SetPosition(position);
    if (faceLeft) root->transform().SetLocalScale({-1, 1});
    Step();
    T* component = root->GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  /// The animation playing on a skeleton's track 0.
  static std::string_view Playing(const pf::SkeletonAnimation* skeleton) {
    return skeleton ? skeleton->animationName() : std::string_view();
  }

  /// How many death cries are sounding now.
  int Cries() { return engine().GetSystem<pf::AudioSystem>()->CountPlaying("enemy_die"); }
};

}  // namespace pinfall::test
