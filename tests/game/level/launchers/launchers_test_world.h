// LaunchersTestWorld: a level with a wide floor (top at y = 0) and the objects a test
// names, with the shipped templates and the real hero; finding objects by name and
// stepping until something happens.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/support/game_test_engine.h"

namespace pinfall::test {

class LaunchersTestWorld : public GameTestEngine {
 protected:
  /// Loads the floor and `objects` (scene-file entries, each starting with a comma) and
  /// lets them settle for `settle` seconds.
  void MakeLevel(const std::string& objects, double settle = 0.5) {
    ASSERT_TRUE(LoadSceneText("Level T", R"({"scene":"Level T","objects":[
      {"id":"floor","name":"Floor","tag":"Ground","layer":"Ground","position":[0,-0.5],
       "components":[{"type":"BoxCollider2D","size":[40,1]}]})" +
                                             objects + "]}"));
    StepSeconds(settle);
  }
  /// The object called `name`, shown or not.
  pf::GameObject& Named(const std::string& name) {
    pf::GameObject* found = nullptr;
    world().ForEachObject([&](pf::GameObject& o) {
      if (o.name() == name) found = &o;
      return found == nullptr;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  pf::Rigidbody2D& Body(const std::string& name) { return *Named(name).GetComponent<pf::Rigidbody2D>(); }
  /// Steps frames until `done` holds, at most `seconds`; whether it did.
  template <typename Done>
  bool StepUntil(Done done, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }
};

}  // namespace pinfall::test
