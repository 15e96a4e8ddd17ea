// The launchers on show, drawn headless beside the test binary: springs and bounce pads
// mid-throw (springs-demo.png), and gloves, the blower and the fans at work
// (fans-demo.png).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/level/launchers/blower_lv99.h"
#include "game/level/launchers/glover_default.h"
#include "game/level/launchers/spring_default.h"
#include "game/level/launchers/spring_lv17.h"
#include "game/level/launchers/spring_lv4.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// The text ends in a comma, so the objects added after it must start without one and there must be
// at least one. The floor's top is at -3.0 + 0.6 = -2.4, the height the springs stand at. The
// walls have colliders but no sprites, and their inner faces are at x = -2.7 and 2.7, which equals
// the camera size times the picture's aspect, 4.8 × 540 / 960.
constexpr const char* kScenery = R"(
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_cave", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2], "order": 1}]},
  {"id": "wallLeft", "name": "WallLeft", "tag": "Ground", "layer": "Ground", "position": [-2.9, 0],
   "components": [{"type": "BoxCollider2D", "size": [0.4, 12]}]},
  {"id": "wallRight", "name": "WallRight", "tag": "Ground", "layer": "Ground", "position": [2.9, 0],
   "components": [{"type": "BoxCollider2D", "size": [0.4, 12]}]},)";

class LaunchersDemo : public test::GameTestEngine {
 protected:
  bool Load(const std::string& objects) {
    render().Resize(540, 960);
    return LoadSceneText("Level T", std::string(R"({"scene": "Level T", "objects": [)") + kScenery + objects + "]}");
  }
};

TEST_F(LaunchersDemo, SpringsAndBouncePadsThrowMidPicture) {
  // Capturing starts before the scene loads, so messages from loading are in the log that goes to
  // SaveDemoPicture as well.
  pf::LogCapture log;
  // The hero's feet are at -2.4 + 0.52, the top of the spring's pad. The ball drops onto a pad
  // turned by -30 degrees with force 4, which throws it at about (2, 3.5), hence the check for
  // more than 1 along x. Even a fall through the full 1.2 units takes about 0.49 s, so it has
  // bounced by the time the picture is drawn.
  ASSERT_TRUE(Load(R"(
  {"id": "spring4", "template": "Launchers/SpringLv4", "position": [1.9, -2.4]},
  {"id": "hero", "template": "Hero", "position": [1.9, -1.88]},
  {"id": "spring17", "template": "Launchers/SpringLv17", "position": [-1.9, -2.4],
   "override": {"SpringLv17": {"Direct": [2.2, 6]}}},
  {"id": "rock", "template": "Pipes/RockLv127", "name": "Rock", "position": [-1.9, -1.6]},
  {"id": "springDefault", "template": "Launchers/SpringDefault", "position": [0, -2.4]},
  {"id": "pad", "template": "Launchers/JumperDefault", "position": [-1.6, 1.2], "rotation": -30,
   "override": {"JumperDefault": {"AddTagTrigger": ["ball"], "force": 4}}},
  {"id": "padLedge", "name": "PadLedge", "tag": "Ground", "layer": "Ground", "position": [-1.2, 0.9],
   "components": [{"type": "BoxCollider2D", "size": [1.6, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [1.6, 0.3], "order": 1}]},
  {"id": "ball", "template": "Pipes/RockLv127", "name": "Ball", "position": [-1.6, 2.4]},
  {"id": "pad65", "template": "Launchers/JumperLv65", "position": [1.4, 1.2]},
  {"id": "ledge65", "name": "Ledge65", "tag": "Ground", "layer": "Ground", "position": [1.4, 1.05],
   "components": [{"type": "BoxCollider2D", "size": [1.4, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [1.4, 0.3], "order": 1}]}
  )"));
  // The hero and the rock need this time to settle in their springs, because a spring throws what
  // it has noted inside it.
  StepSeconds(0.5);
  world().FindObjectOfType<SpringLv4>()->SpringActive();
  world().FindObjectOfType<SpringLv17>()->SpringActive();
  world().FindObjectOfType<SpringDefault>()->SpringActive();
  // Short enough to catch the throws in flight: the rock leaves at 6 upward and still has about 6
  // - 9.81 × 0.12 = 4.8. A longer wait lowers that figure and brings the hero closer to landing,
  // which ends IsJump.
  StepSeconds(0.12);
  const HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->IsJump) << "the hero is in the air";
  EXPECT_GT(world().Find("Rock")->GetComponent<pf::Rigidbody2D>()->velocity().y, 3.0f) << "and so is the rock";
  EXPECT_GT(world().Find("Ball")->GetComponent<pf::Rigidbody2D>()->velocity().x, 1.0f)
      << "the tilted pad threw the ball along its tilt";

  SaveDemoPicture(log, "springs-demo.png");
}

TEST_F(LaunchersDemo, GlovesBlowerAndFansAtWork) {
  pf::LogCapture log;
  // GloveWall is a sprite without a collider, so it cannot stop the glove or the rock. The shelf's
  // top is at 1.1 + 0.15 = 1.25, level with the blower. Both stones come from the same template,
  // and the name Blown keeps the one on the shelf apart from Rock when they are looked up.
  ASSERT_TRUE(Load(R"(
  {"id": "fan", "template": "Launchers/FanLv8", "position": [-1.7, -4.4]},
  {"id": "hero", "template": "Hero", "position": [-1.7, -1.9]},
  {"id": "glove", "template": "Launchers/GloverDefault", "position": [0.1, -2.1]},
  {"id": "gloveWall", "name": "GloveWall", "position": [-0.1, -2.1],
   "components": [{"type": "SpriteRenderer", "sprite": "wall", "drawMode": "Sliced", "size": [0.3, 0.7], "order": 8}]},
  {"id": "rock", "template": "Pipes/RockLv127", "name": "Rock", "position": [1.0, -2.2]},
  {"id": "shelf", "name": "Shelf", "tag": "Ground", "layer": "Ground", "position": [0.9, 1.1],
   "components": [{"type": "BoxCollider2D", "size": [3.6, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [3.6, 0.3], "order": 1}]},
  {"id": "blower", "template": "Launchers/BlowerLv99", "position": [-0.6, 1.25]},
  {"id": "box", "template": "Pipes/RockLv127", "name": "Blown", "position": [0.6, 1.5]},
  {"id": "shredder", "template": "Launchers/FanLv147DestroyObject", "position": [1.8, 6.2], "rotation": 180},
  {"id": "bee", "template": "Bees/BeeLv233", "name": "Bee", "position": [1.9, 3.2]}
  )"));
  Step();
  world().FindObjectOfType<BlowerLv99>()->BlowerShoot();
  StepSeconds(0.45);
  // The glove punches last because its push lasts just 0.3 s; 0.12 s later it is still shoving
  // when the picture is drawn.
  world().FindObjectOfType<GloverDefault>()->ChangeGloverDone(true);
  StepSeconds(0.12);
  const HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  // The hero starts 0.5 above the floor. Without wind he would fall that far in about 0.32 s, and
  // more than 0.57 s have passed, so standing higher than his start means he was carried.
  EXPECT_GT(hero->transform().position().y, -1.9f) << "the wind lifts the hero";
  EXPECT_GT(world().Find("Rock")->GetComponent<pf::Rigidbody2D>()->velocity().x, 0.3f) << "the glove shoves";
  EXPECT_GT(world().Find("Blown")->GetComponent<pf::Rigidbody2D>()->velocity().x, 0.3f) << "the blower puffs";

  SaveDemoPicture(log, "fans-demo.png");
}

}  // namespace
}  // namespace pinfall
