// BeeTestWorld: the hero's test world with a navigation area and the shipped bee
// templates placed in code, for the bees' tests.
#pragma once

#include <string_view>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall::test {

class BeeTestWorld : public HeroTestWorld {
 protected:
  /// An instance of `path` created at `position` (so it knows its place from its
  /// creation, as in a level file), under a plain object standing there; its component T
  /// is returned.
  template <typename T>
  T& Place(std::string_view path, pf::Vec2 position) {
    pf::GameObject& spot = world().CreateObject("Spot");
    spot.transform().SetPosition(position);
    pf::GameObject* root = Instantiate(path, &spot.transform());
    EXPECT_NE(root, nullptr) << path;
    T* component = root->GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
  /// The shipped navigation area, over the whole of a phone screen round the origin.
  void NavArea() { Instantiate("Bees/NavArea"); }
  /// A point object (a target for a bee) at `position`.
  pf::GameObject& Point(const char* name, pf::Vec2 position) {
    pf::GameObject& o = world().CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }

  static std::string_view Playing(const pf::SkeletonAnimation* skeleton) {
    return skeleton ? skeleton->animationName() : std::string_view();
  }
  /// How many buzzes sound now.
  int Buzzes() { return engine().GetSystem<pf::AudioSystem>()->CountPlaying("bee_buzz"); }
  /// The hero's picture is shown.
  static bool HeroShown(const HeroController& hero) {
    return hero.skeletonAnimation && hero.skeletonAnimation->gameObject().activeInHierarchy();
  }
};

}  // namespace pinfall::test
