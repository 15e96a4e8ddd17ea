// Breakables and decorations on show: ground crumbling under a box, the hero on the
// throwing block, a wood fire burning and another just put out, a drifting bough,
// clouds and eyes in the dark, drawn headless into breakables-and-decorations-demo.png
// beside the test binary.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "game/level/breakables/ground_break_default.h"
#include "game/level/breakables/wood_tap_lv12.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_sky", "sortingLayer": "Background"}]},
  {"id": "cave", "name": "Cave", "position": [1.6, 1.6], "z": 5,
   "components": [{"type": "SpriteRenderer", "sprite": "ui_panel_dark", "drawMode": "Sliced", "size": [2.2, 1.4],
                   "sortingLayer": "Background", "order": 2}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [-1.8, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [3.6, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [3.6, 1.2], "order": 1}]},
  {"id": "floorRight", "name": "FloorRight", "tag": "Ground", "layer": "Ground", "position": [2.6, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [2.0, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [2.0, 1.2], "order": 1}]},
  {"id": "breaker", "template": "Breakables/GroundBreakDefault", "position": [0.8, -2.7]},
  {"id": "box", "template": "Boxes/WoodBoxLv84", "position": [0.8, -1.95]},
  {"id": "block", "template": "Breakables/TriBlockLv29", "position": [-1.6, -2.4]},
  {"id": "hero", "template": "Hero", "position": [-2.1, -1.7]},
  {"id": "fire", "template": "Breakables/WoodTapLv12", "name": "FireBurning", "position": [-1.2, 0.2]},
  {"id": "ledge", "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [-1.6, 0.0],
   "components": [{"type": "BoxCollider2D", "size": [2.6, 0.4]},
                  {"type": "SpriteRenderer", "sprite": "platform_wood", "drawMode": "Sliced", "size": [2.6, 0.4], "order": 2}]},
  {"id": "fireOut", "template": "Breakables/WoodTapLv12", "name": "FireOut", "position": [-2.2, 0.2]},
  {"id": "bough", "template": "Decorations/BoughLv272", "position": [0.9, -0.4]},
  {"id": "cloudA", "template": "Decorations/Cloud", "position": [-1.2, 3.9]},
  {"id": "cloudB", "template": "Decorations/Cloud", "position": [1.6, 3.4], "scale": [0.7, 0.7]},
  {"id": "eyes", "template": "Decorations/EyesDeco", "position": [1.6, 1.6]}
]})";

class BreakablesAndDecorationsDemo : public test::GameTestEngine {};

// Lets the scene settle, puts out one fire and breaks the ground, then draws while the results are
// still in view.
TEST_F(BreakablesAndDecorationsDemo, BreakablesAndDecorationsDrawWithoutAComplaintAndLeaveAPicture) {
  // Starts capturing before the load, so complaints about the scene or its templates are caught
  // along with later ones.
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  // Gives the box and the hero time to come to rest before anything is broken under them.
  StepSeconds(0.5);
  world().Find("FireOut")->GetComponent<WoodTapLv12>()->WoodTapDone();
  world().Find("GroundBreakDefault")->GetComponent<GroundBreakDefault>()->GroundBreakDone();
  // The ground disappears 0.3 seconds after GroundBreakDone. At 0.4 it is already gone, but the
  // box has been falling for only about 0.1 seconds and is still near the gap.
  StepSeconds(0.4);
  // The breaker itself stays in the world and can still be found; what switches off is the
  // separate GroundBreack object it refers to.
  EXPECT_FALSE(world().Find("GroundBreakDefault")->GetComponent<GroundBreakDefault>()->GroundBreack->activeSelf());

  SaveDemoPicture(log, "breakables-and-decorations-demo.png");
}

}  // namespace
}  // namespace pinfall
