// The entrance and the coffins on show: the hero half-way out of the door with its leaf
// swung open, one coffin pushing its lid wide and one standing shut, drawn headless into
// doors-and-coffins-demo.png beside the test binary.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "game/level/doors/coffin_controller.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// The floor spans y -3.6 to -2.4. The door and both coffins stand on its top, while the hero
// starts at its bottom edge, so he has to rise through it to come out.
constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_dusk", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2],
                   "sortingLayer": "Foreground", "order": 1}]},
  {"id": "door", "template": "Doors/Door", "position": [-1.5, -2.4]},
  {"id": "hero", "template": "Hero", "position": [-1.5, -3.6]},
  {"id": "coffinOpen", "template": "Doors/Coffin", "name": "CoffinOpen", "position": [0.6, -2.4]},
  {"id": "coffinShut", "template": "Doors/Coffin", "name": "CoffinShut", "position": [1.9, -2.4]}
]})";

class DoorsAndCoffinsDemo : public test::GameTestEngine {};

// The log capture opens before the resize and the loading, so messages from those steps are
// collected too by the time the picture is saved.
TEST_F(DoorsAndCoffinsDemo, TheEntranceAndTheCoffinsDrawWithoutAComplaintAndLeaveAPicture) {
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  // The push animation is set directly on the skeleton, without a hero being swallowed first, so
  // the lid opens without the rest of the coffin's sequence. It plays once and does not loop.
  world().Find("CoffinOpen")->GetComponent<CoffinController>()->skeletonAnimation->SetAnimation(0, "push", false);
  // Half a second falls inside the hero's rise: he has left his starting height of -3.6, which the
  // check against -3.5 shows, and the door still holds him.
  StepSeconds(0.5);
  const HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->IsLock) << "still rising";
  EXPECT_GT(hero->transform().position().y, -3.5f);

  SaveDemoPicture(log, "doors-and-coffins-demo.png");
}

}  // namespace
}  // namespace pinfall
