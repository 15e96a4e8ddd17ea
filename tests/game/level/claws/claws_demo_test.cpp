// The claws on show: the rope claw lowered with its jaws open over the hero, the probing
// claw carrying a wooden box up with its jaws shut, and the fetching claw at its far stop,
// drawn headless so their look can be judged from the picture left beside the test binary
// (claws-demo.png).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "game/level/claws/ro_moc_lv15.h"
#include "game/level/claws/ro_moc_lv54.h"
#include "game/level/claws/ro_moc_lv84.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_cave", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -4.2],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2], "order": 1}]},
  {"id": "shelf", "name": "Shelf", "tag": "Ground", "layer": "Ground", "position": [0, 0.2],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [7.2, 0.3], "order": 2}]},
  {"id": "fetcher", "template": "Claws/RoMocLv54", "position": [0, 4.2]},
  {"id": "box2", "template": "Boxes/BoxWoodLv83", "position": [1.5, 2.95]},
  {"id": "ledge", "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [1.5, 2.45],
   "components": [{"type": "BoxCollider2D", "size": [1.0, 0.1]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [1.0, 0.2], "order": 2}]},
  {"id": "prober", "template": "Claws/RoMocLv84", "position": [0, 3.0]},
  {"id": "box", "template": "Boxes/WoodBoxLv84", "position": [1.5, 0.8]},
  {"id": "rope", "template": "Claws/RoMocLv15", "position": [0, -0.6]},
  {"id": "hero", "template": "Hero", "position": [1.5, -3.6]}
]})";

class ClawsDemo : public test::GameTestEngine {};

TEST_F(ClawsDemo, EveryClawDrawsWithoutAComplaintAndLeavesAPicture) {
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  RoMocLv84* prober = world().FindObjectOfType<RoMocLv84>();
  RoMocLv15* rope = world().FindObjectOfType<RoMocLv15>();
  RoMocLv54* fetcher = world().FindObjectOfType<RoMocLv54>();
  ASSERT_TRUE(prober && rope && fetcher);
  prober->MovePoosXFloat(1);
  rope->MovePoosXFloat(0.2f);
  StepSeconds(0.3);
  prober->MoveYCheckRaycast(true);
  fetcher->MovePoosXLock();
  StepSeconds(1.0);
  rope->MovePoos(true);
  StepSeconds(0.5);
  EXPECT_TRUE(prober->isLock) << "the probing claw holds the box";
  SaveDemoPicture(log, "claws-demo.png");
}

}  // namespace
}  // namespace pinfall
