// The bees on show: a hive whose swarm has just covered the hero, roaming bees, a chaser
// and a spent bee with its sting effect, played for a moment and drawn headless, so their
// look can be judged from the picture it leaves beside the test binary (bees-demo.png).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "game/level/bees/bee_group.h"
#include "game/level/bees/bee_lv232.h"
#include "game/level/bees/single_bee.h"
#include "tests/game/level/bees/bee_test_world.h"

namespace pinfall {
namespace {

constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_cave", "sortingLayer": "Background"}]},
  {"id": "nav", "template": "Bees/NavArea"},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -2.6],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.2]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.2], "order": 1}]},
  {"id": "ledge", "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [1.2, 0.6],
   "components": [{"type": "BoxCollider2D", "size": [3.0, 0.36]},
                  {"type": "SpriteRenderer", "sprite": "platform_wood", "drawMode": "Sliced", "size": [3.0, 0.36], "order": 3}]},
  {"id": "hero", "template": "Hero", "position": [-1.2, -2.0]},
  {"id": "hive", "name": "Hive", "template": "Bees/BeeGroup", "position": [-0.6, -0.4]},
  {"id": "roamer", "template": "Bees/BeeLv232", "position": [1.6, 2.6]},
  {"id": "wanderer", "template": "Bees/RandomMovePossBee", "position": [-2.2, 2.2],
   "override": {"RandomMovePossBee": {"WPoints": [[-2.2, 2.2], [-0.6, 3.2], [0.4, 1.8]], "delayBetweenPoints": 0.2}}},
  {"id": "spent", "name": "Spent", "template": "Bees/BeeLv38", "position": [2.2, 1.6]},
  {"id": "hiveFar", "template": "Bees/BeeGroup", "position": [2.4, -0.6]}
]})";

class BeesDemo : public test::BeeTestWorld {};

TEST_F(BeesDemo, EveryKindDrawsWithoutAComplaintAndLeavesAPicture) {
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  HeroController* hero = HeroController::Instance.Get();
  pf::GameObject* hive = world().Find("Hive");
  pf::GameObject* spentBee = world().Find("Spent");
  ASSERT_TRUE(hero && hive && spentBee);
  hero->IsShield = true;  // the roamers dive at him too; only the hive may sting here
  hive->GetComponent<BeeGroup>()->OnHeroTriggerBee();
  // The spent bee shows its sting effect where it struck.
  SingleBee* spent = spentBee->GetComponent<SingleBee>();
  spent->BeeAttackFx->SetActive(true);
  spent->BeeAttackFx->transform().SetPosition({2.2f, 1.5f});
  StepSeconds(0.9);
  EXPECT_FALSE(hero->IsDie());

  SaveDemoPicture(log, "bees-demo.png");
}

}  // namespace
}  // namespace pinfall
