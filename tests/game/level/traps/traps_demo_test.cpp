// The traps on show: a small scene with a lit and a dark fire trap, a lightning trap, a
// laser bounced off two mirrors, a launched arrow and a held one, played for a moment and
// drawn headless, so their look can be judged from the picture it leaves beside the test
// binary (traps-demo.png).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "game/level/traps/laze_controller.h"
#include "game/level/traps/spawn_stone_arrow.h"
#include "tests/game/level/traps/traps_test_world.h"

namespace pinfall {
namespace {

// The places of the laser and mirrors depend on each other. The beam runs right along y = 2.6 to
// the first mirror, down x = 2.0 to the second and back left along y = 1.0, where the wall,
// reaching from y = 0.6 to 2.0, stands across its way. Moving one mirror alone breaks the path and
// the point count the test expects. The hero is given no order to walk, so he stays clear of the
// lit fire at x = -0.9.
constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_cave", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2], "order": 1}]},
  {"id": "shelf", "name": "Shelf", "tag": "Ground", "layer": "Ground", "position": [-0.6, 0.0],
   "components": [{"type": "BoxCollider2D", "size": [3.0, 0.36]},
                  {"type": "SpriteRenderer", "sprite": "platform_wood", "drawMode": "Sliced", "size": [3.0, 0.36], "order": 3}]},
  {"id": "wall", "name": "Wall", "tag": "Ground", "layer": "Ground", "position": [-2.5, 1.3],
   "components": [{"type": "BoxCollider2D", "size": [0.3, 1.4]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [0.3, 1.4], "order": 2}]},
  {"id": "hero", "template": "Hero", "position": [-2.1, -2.4]},
  {"id": "fireLit", "template": "Traps/FireTrap", "position": [-0.9, -2.4]},
  {"id": "fireDark", "template": "Traps/FireTrap", "position": [0.3, -2.4],
   "override": {"TrapFireDefault": {"OnAttackAwake": false}}},
  {"id": "lightning", "template": "Traps/LightTrap", "position": [1.4, -1.2]},
  {"id": "laser", "template": "Traps/Laser", "position": [-2.3, 2.6]},
  {"id": "mirrorA", "template": "Traps/Mirror", "position": [2.0, 2.6], "rotation": -45},
  {"id": "mirrorB", "template": "Traps/Mirror", "position": [2.0, 1.0], "rotation": 45},
  {"id": "launcher", "name": "Launcher", "position": [2.6, -2.0], "rotation": 90,
   "components": [{"type": "SpawnStoneArrow", "StoneArrow": "Traps/StoneArrow"}]},
  {"id": "holder", "name": "Holder", "position": [0.3, 0.55]},
  {"id": "held", "template": "Traps/StoneArrowLv91", "parent": "holder"}
]})";

// Adds nothing to the fixture but a suite name of its own, by which the picture can be made alone
// with a test filter.
class TrapsDemo : public test::TrapsTestWorld {};

TEST_F(TrapsDemo, EveryTrapDrawsWithoutAComplaintAndLeavesAPicture) {
  // Opened before the scene loads, so that complaints raised while loading are captured along with
  // those from playing.
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  // The launcher is fired by hand, after the frame that wakes the scene. The half second that
  // follows lets the arrow get under way before the picture is taken.
  world().Find("Launcher")->GetComponent<SpawnStoneArrow>()->SpawnArrow();
  StepSeconds(0.5);
  const LazeController* laser = world().Find("Laser")->GetComponent<LazeController>();
  // Four points make three stretches of beam: the start, one point on each mirror and the end. A
  // beam that missed a mirror would have fewer.
  EXPECT_EQ(laser->CountPoint.size(), 4u) << "the beam bounces off both mirrors";

  SaveDemoPicture(log, "traps-demo.png");
}

}  // namespace
}  // namespace pinfall
