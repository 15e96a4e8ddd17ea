// The small creatures on show: one scene with each of them doing its thing (the dragon
// out of its den at a hero, the fish leaping at a dropped rock, a squirrel on its way to
// its chestnut, snails crawling to their flag and up a wall, the woodpecker in flight),
// played for a moment and drawn headless, so their look can be judged from the picture
// it leaves beside the test binary (creatures-demo.png).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/pointer_event.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "game/level/creatures/dragon_lv9.h"
#include "game/level/creatures/snail_lv11.h"
#include "game/level/creatures/snail_lv12.h"
#include "game/level/creatures/snail_touch.h"
#include "game/level/creatures/squirrel_lv272.h"
#include "game/level/creatures/squirrel_lv96.h"
#include "tests/game/level/creatures/creature_test_world.h"

namespace pinfall {
namespace {

constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_sky", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [-0.9, -2.6],
   "components": [{"type": "BoxCollider2D", "size": [3.6, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [3.6, 1.2], "order": 1}]},
  {"id": "basin", "name": "Basin", "tag": "Ground", "layer": "Ground", "position": [1.8, -4.0],
   "components": [{"type": "BoxCollider2D", "size": [1.8, 0.8]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [1.8, 0.8], "order": 1}]},
  {"id": "basinWall", "name": "BasinWall", "tag": "Ground", "layer": "Ground", "position": [2.6, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [0.2, 1.4]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [0.2, 1.4], "order": 2}]},
  {"id": "water", "template": "Fluids/WaterPool", "position": [1.75, -3.3]},
  {"id": "pond", "template": "Creatures/FishLv17", "position": [1.8, -3.0]},
  {"id": "rock", "name": "RockBall", "tag": "RockBall", "position": [2.1, 0.5],
   "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 1},
                  {"type": "CircleCollider2D", "radius": 0.22},
                  {"type": "SpriteRenderer", "sprite": "rock_ball", "order": 6}]},
  {"id": "den", "template": "Creatures/DragonLv9", "position": [-2.7, -1.5],
   "override": {"Dragon": {"DragonLv9": {"ActiveDragon": true}}}},
  {"id": "hero", "template": "Hero", "position": [-0.6, -2.0], "scale": [-1, 1]},
  {"id": "squirrel96", "template": "Creatures/SquirrelLv96", "position": [0.5, -2.0], "scale": [-1, 1]},
  {"id": "ledge", "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [-0.1, 0.2],
   "components": [{"type": "BoxCollider2D", "size": [3.0, 0.36]},
                  {"type": "SpriteRenderer", "sprite": "platform_wood", "drawMode": "Sliced", "size": [3.0, 0.36], "order": 3}]},
  {"id": "squirrel", "template": "Creatures/SquirrelLv272", "position": [-1.4, 0.38],
   "override": {"Squirrel": {"SquirrelLv272": {"Speed": 4}}}},
  {"id": "snail", "template": "Creatures/SnailLv11", "position": [1.1, 0.38], "scale": [0.8, 0.8]},
  {"id": "zone", "template": "Creatures/SnailTouch", "position": [-0.1, 1.3],
   "override": {"SnailTouch": {"clickEventMoveX": [{"target": "snail", "call": "SnailLv11.SnailMoveX"}]}}},
  {"id": "wall", "name": "Wall", "tag": "Ground", "layer": "Ground", "position": [-2.55, 2.4],
   "components": [{"type": "BoxCollider2D", "size": [0.3, 3.2]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [0.3, 3.2], "order": 2}]},
  {"id": "mark1", "name": "Mark1", "position": [-2.2, 3.6]},
  {"id": "mark2", "name": "Mark2", "position": [-2.2, 1.2]},
  {"id": "wallSnail", "template": "Creatures/SnailLv12", "position": [-2.2, 1.6], "rotation": 90,
   "override": {"SnailLv12": {"PossMove1": "mark1", "PossMove2": "mark2"}}},
  {"id": "woodpecker", "template": "Creatures/Woodpecker", "position": [0.8, 3.4],
   "override": {"WoodpeckerAnimController": {"PossIn": 0.8, "PossOut": 2.0}}}
]})";

class CreaturesDemo : public test::CreatureTestWorld {};

TEST_F(CreaturesDemo, EveryCreatureDrawsWithoutAComplaintAndLeavesAPicture) {
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  world().FindObjectOfType<SquirrelLv272>()->SquirrelRun();
  world().FindObjectOfType<SnailLv12>()->SnailMove_1();
  world().FindObjectOfType<SquirrelLv96>()->SquirrelIsRun();
  world().FindObjectOfType<SquirrelLv96>()->SquirrelSpeed(0.3f);
  // A touch on the zone: the snail heads for it and the flag goes down onto the ledge.
  pf::PointerEvent touch;
  touch.worldPosition = {-0.2f, 1.3f};
  world().FindObjectOfType<SnailTouch>()->OnPointerDown(touch);
  StepSeconds(2.1);

  SaveDemoPicture(log, "creatures-demo.png");
  EXPECT_EQ(Playing(*world().FindObjectOfType<DragonLv9>()), "attack");
}

}  // namespace
}  // namespace pinfall
