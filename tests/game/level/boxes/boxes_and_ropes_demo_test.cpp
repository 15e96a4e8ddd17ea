// Boxes and ropes on show: the hero riding a trap box, a chained box hanging and another
// falling from its broken chain, the two wooden boxes, a rope of bodies holding a rock
// ball, a ball swinging on a simulated rope, the rope loop turned half-way and the rope
// bridge on its way, drawn headless into boxes-and-ropes-demo.png beside the test binary.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/rope_simulation.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "game/level/boxes/box_chain_lv35.h"
#include "game/level/boxes/box_control_trap_lv30.h"
#include "game/level/ropes/rope_bridge_lv84.h"
#include "game/level/ropes/rope_loop.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// Heights and spans fit together: the floor's centre at -3.0 and height of 1.2 put its top at
// -2.4. The trap box is placed at its own PossIn, -2.1, with the hero at the same x above it, so
// the slide to PossOut at -1.2 starts under his feet. The swing ball starts level with its hook
// and 1.4 to the side on a rope 1.5 long, so it has almost no slack and falls into a swing. ChainA
// and ChainB share a template and differ by name so that one can be broken while the other hangs.
constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_sky", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2], "order": 1}]},
  {"id": "trap", "template": "Boxes/BoxControlTrapLv30", "position": [-2.1, -1.95],
   "override": {"Box_control_TrapLv30": {"PossIn": -2.1, "PossOut": -1.2, "MoveTime": 1.5}}},
  {"id": "hero", "template": "Hero", "position": [-2.1, -1.45]},
  {"id": "box83", "template": "Boxes/BoxWoodLv83", "position": [0.1, -1.95]},
  {"id": "box84", "template": "Boxes/WoodBoxLv84", "position": [1.05, -1.95]},
  {"id": "chainA", "template": "Boxes/BoxChainLv35", "name": "ChainA", "position": [1.9, 4.4]},
  {"id": "chainB", "template": "Boxes/BoxChainLv35", "name": "ChainB", "position": [0.6, 4.4]},
  {"id": "rope", "template": "Ropes/Rope", "position": [-1.1, 1.6]},
  {"id": "ball", "name": "RockBall", "tag": "RockBall", "position": [-1.1, 2.2],
   "components": [{"type": "Rigidbody2D", "mass": 0.3}, {"type": "CircleCollider2D", "radius": 0.25},
                  {"type": "SpriteRenderer", "sprite": "rock_ball", "order": 6}]},
  {"id": "hook", "name": "Hook", "position": [-1.6, 4.6],
   "components": [{"type": "SpriteRenderer", "sprite": "chain_anchor", "order": 6},
                  {"type": "RopeSimulation", "endPoint": "swing", "length": 1.5, "segmentCount": 16},
                  {"type": "RopeRenderer", "look": "Rope", "width": 0.07, "order": 5}]},
  {"id": "swing", "name": "Swing", "position": [-0.2, 4.6], "scale": [0.5, 0.5],
   "components": [{"type": "Rigidbody2D", "mass": 0.5}, {"type": "CircleCollider2D", "radius": 0.4},
                  {"type": "SpriteRenderer", "sprite": "rock_ball", "order": 6}]},
  {"id": "loop", "template": "Ropes/RopeLoop", "position": [1.0, 0.3]},
  {"id": "bridge", "template": "Ropes/RopeBridgeLv84", "position": [-1.2, -0.6],
   "override": {"RopeBridgeLv84": {"Poss": [-1.2, 0.6], "Speed": 2}}}
]})";

class BoxesAndRopesDemo : public test::GameTestEngine {};

// Loads the scene, sets four mechanisms going by hand, and takes the picture while they are still
// moving. The two expectations guard what the picture is meant to show, since a drawing alone
// would not fail if the hero had been left behind.
TEST_F(BoxesAndRopesDemo, BoxesAndRopesDrawWithoutAComplaintAndLeaveAPicture) {
  // Made before the scene loads, so that messages logged while loading and playing are captured
  // too.
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  // One frame runs before the mechanisms are looked up and triggered, so they are not driven
  // straight after loading.
  Step();
  // False sends the box towards PossOut. With a MoveTime of 1.5, the 0.45 seconds played below are
  // less than a third of the slide, so it is drawn on its way.
  world().Find("BoxControlTrapLv30")->GetComponent<Box_control_TrapLv30>()->ChangInOutBool(false);
  world().Find("ChainB")->GetComponent<BoxChainLv35>()->BreakChain(1);
  world().Find("RopeLoop")->GetComponent<Rope_loop>()->ChangeRopeLoopFloat(0.5f);
  world().Find("RopeBridgeLv84")->GetComponent<RopeBridgeLv84>()->MoveToPoss();
  StepSeconds(0.45);
  const HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  // A hero carried by the box becomes a child of its transform. He is placed without a parent, so
  // having one shows that he was picked up.
  EXPECT_NE(hero->transform().parent(), nullptr) << "riding the trap box";
  EXPECT_GT(world().Find("RockBall")->transform().position().y, 0.8f) << "held by the rope";

  SaveDemoPicture(log, "boxes-and-ropes-demo.png");
}

}  // namespace
}  // namespace pinfall
