// The rocks on show: a ball rolling down a slope towards a mushroom, one swinging on its
// rope over the hero, a spawner that has dropped its rocks, the stone bar carrying the
// hero up and the three timed stone gates, drawn headless so their look can be judged
// from the picture left beside the test binary (rocks-demo.png).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "game/level/rocks/rock_ball_lv43.h"
#include "game/level/rocks/rock_lv10.h"
#include "game/level/rocks/spawn_rock_lv187.h"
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
  {"id": "slope", "name": "Slope", "tag": "Ground", "layer": "Ground", "position": [-1.6, 2.2], "rotation": -14,
   "components": [{"type": "BoxCollider2D", "size": [3.8, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [3.8, 0.3], "order": 2}]},
  {"id": "shelf", "name": "Shelf", "tag": "Ground", "layer": "Ground", "position": [1.6, 1.1],
   "components": [{"type": "BoxCollider2D", "size": [2.4, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [2.4, 0.3], "order": 2}]},
  {"id": "roller", "template": "Rocks/RockBall", "position": [-3.0, 3.1]},
  {"id": "mushroom", "template": "Monsters/MonsterMushroom", "position": [1.6, 1.25]},
  {"id": "swing", "template": "Rocks/RockBallLv43", "position": [-2.4, 0.6]},
  {"id": "spawner", "template": "Rocks/SpawnRockLv187", "position": [1.9, 4.2]},
  {"id": "lift", "template": "Rocks/RockLv10", "position": [-0.4, -3.35]},
  {"id": "hero", "template": "Hero", "position": [-0.4, -3.0]},
  {"id": "gates", "template": "Rocks/GroupStoneMoveLv144", "position": [0.9, -1.4]}
]})";

class RocksDemo : public test::GameTestEngine {};

TEST_F(RocksDemo, EveryRockPieceDrawsWithoutAComplaintAndLeavesAPicture) {
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  SpawnRockLv187* spawner = world().FindObjectOfType<SpawnRockLv187>();
  ASSERT_NE(spawner, nullptr);
  for (int i = 0; i < 3; ++i) spawner->SpawnRock();
  world().FindObjectOfType<RockBallLv43>()->ChangDistanceJoint2DFloat(1);
  StepSeconds(0.4);
  world().FindObjectOfType<RockLv10>()->MovePoos(true);
  StepSeconds(0.5);
  SaveDemoPicture(log, "rocks-demo.png");
}

}  // namespace
}  // namespace pinfall
