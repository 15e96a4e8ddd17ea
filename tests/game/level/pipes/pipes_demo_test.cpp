// The pipes and bubbles on show: the hero pulled up under a suction pipe, a mushroom
// floating in a bubble towards spikes, the reusable bubble waiting by its maker, the
// switched pipe holding nothing yet and the rock pipe with its gauge, drawn headless into
// pipes-demo.png beside the test binary.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "game/hero/hero_controller.h"
#include "game/level/pipes/pipe_lv127.h"
#include "game/level/pipes/spawned_bubble.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_cave", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2], "order": 1}]},
  {"id": "spikes", "name": "Spikes", "tag": "SharpLv7", "position": [1.6, 3.6],
   "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "fire_grate", "order": 4}]},
  {"id": "hero", "template": "Hero", "position": [-2.2, -2.4]},
  {"id": "pullPipe", "template": "Pipes/PipeInLv35", "position": [-2.2, 1.2]},
  {"id": "mushroom", "template": "Monsters/MonsterMushroom", "position": [1.6, -2.4]},
  {"id": "bubble", "template": "Pipes/BubbleLv68", "position": [1.6, -1.5]},
  {"id": "bubble7", "template": "Pipes/BubbleLv7", "position": [0.0, -1.7]},
  {"id": "liftPipe", "template": "Pipes/AabsorbPipeLv23", "position": [-0.6, 3.0]},
  {"id": "rockPipe", "template": "Pipes/PipeLv127", "position": [2.2, 3.2]}
]})";

class PipesDemo : public test::GameTestEngine {};

TEST_F(PipesDemo, PipesAndBubblesDrawWithoutAComplaintAndLeaveAPicture) {
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  world().Find("PipeLv127")->GetComponent<PipeLv127>()->ButtonSpawnRock();
  StepSeconds(1.2);
  const HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->IsLock) << "the pipe has the hero";
  EXPECT_GT(hero->transform().position().y, -2.3f) << "and pulls it up";
  EXPECT_TRUE(world().Find("BubbleLv68")->GetComponent<BubbleLv68>()->IsUp) << "the mushroom floats";

  SaveDemoPicture(log, "pipes-demo.png");
}

}  // namespace
}  // namespace pinfall
