// The monsters on show: a small scene with every kind in one of its states, played for a
// moment and drawn headless, so their look can be judged from the picture it leaves
// beside the test binary (monsters-demo.png).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "game/level/monsters/monster_mushroom.h"
#include "game/level/monsters/monster_spider.h"
#include "tests/game/level/monsters/monster_test_world.h"

namespace pinfall {
namespace {

// Loads a hand-laid level from scene text, puts two of its monsters by hand into states they would
// otherwise have to be brought to, lets the level run briefly and saves the drawn frame. The other
// monsters reach their state through play: one mushroom stands in the fire trigger, the walker
// moves by itself. Only "Held" and "Calm" are looked up by the test, so their names must match the
// Find calls.
constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_cave", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -2.6],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2], "order": 1}]},
  {"id": "ledge", "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [0.7, 0.2],
   "components": [{"type": "BoxCollider2D", "size": [2.6, 0.36]},
                  {"type": "SpriteRenderer", "sprite": "platform_wood", "drawMode": "Sliced", "size": [2.6, 0.36], "order": 3}]},
  {"id": "wallLeft", "name": "WallLeft", "tag": "Ground", "layer": "Ground", "position": [-1.5, -1.5],
   "components": [{"type": "BoxCollider2D", "size": [0.3, 1.0]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [0.3, 1.0], "order": 2}]},
  {"id": "hero", "template": "Hero", "position": [-2.1, -2.0]},
  {"id": "walking", "template": "Monsters/MonsterMushroom", "position": [-0.5, -2.0]},
  {"id": "burning", "template": "Monsters/MonsterMushroom", "position": [1.3, 0.38]},
  {"id": "fire", "name": "Fire", "tag": "Fire", "position": [1.3, 0.7],
   "components": [{"type": "CircleCollider2D", "isTrigger": true, "radius": 0.1}]},
  {"id": "held", "name": "Held", "template": "Monsters/MonsterMushroom", "position": [0.1, 0.38]},
  {"id": "spider", "template": "Monsters/MonsterSpider", "position": [-1.0, 1.2]},
  {"id": "calm", "name": "Calm", "template": "Monsters/MonsterSpider", "position": [2.0, 1.4]},
  {"id": "step", "name": "Step", "layer": "Ground", "position": [2.2, -1.85],
   "components": [{"type": "BoxCollider2D", "size": [0.9, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "platform_wood", "drawMode": "Sliced", "size": [0.9, 0.3], "order": 3}]},
  {"id": "walker", "template": "Monsters/MonsterMushroomLv53", "position": [2.3, -1.7], "scale": [-1, 1],
   "override": {"MonsterMushroomLv53": {"SpeedMove": 0.3}}},
  {"id": "lava", "template": "Fluids/LavaPool", "position": [0.9, -1.6]}
]})";

class MonstersDemo : public test::MonsterTestWorld {};

TEST_F(MonstersDemo, EveryKindDrawsWithoutAComplaintAndLeavesAPicture) {
  // Created before the scene loads, so messages logged while loading are already in it when it
  // goes to SaveDemoPicture.
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  pf::GameObject* held = world().Find("Held");
  pf::GameObject* calmSpider = world().Find("Calm");
  // Stops here if a name no longer matches, since both pointers are dereferenced below.
  ASSERT_TRUE(held && calmSpider);
  held->GetComponent<MonsterMushroom>()->LockObject();
  MonsterSpider* calm = calmSpider->GetComponent<MonsterSpider>();
  // Sets by hand what a leaves ball would leave behind, the lock and the ball picture, so no ball
  // has to be thrown.
  calm->IsLocked = true;
  calm->FxLeavesBall->SetActive(true);
  // Short enough for the walker to stay on its step: at 0.3 units a second it goes from x = 2.3 to
  // about 2.12, and the step begins at 1.75. The step is left untagged because "Ground" would send
  // the walker back to the pool.
  StepSeconds(0.6);

  SaveDemoPicture(log, "monsters-demo.png");
}

}  // namespace
}  // namespace pinfall
