// The carriers on show: the lift half-way up, the hero riding a path platform, a crane
// lowering its hook, a conveyor chain, the tipping cart and the latched cart with the hero
// sitting in it, played for a moment and drawn
// headless, so their look can be judged from the picture left beside the test binary
// (carriers-demo.png).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "game/level/carriers/crane.h"
#include "game/level/carriers/elevator.h"
#include "game/level/carriers/move_path_controller.h"
#include "game/level/carriers/tank_chain.h"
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
  {"id": "ledge", "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [-2.2, 0.8],
   "components": [{"type": "BoxCollider2D", "size": [1.2, 0.4]},
                  {"type": "SpriteRenderer", "sprite": "ground_dirt", "drawMode": "Sliced", "size": [1.2, 0.4], "order": 2}]},
  {"id": "lift", "template": "Carriers/Elevator", "position": [1.85, -3.45]},
  {"id": "ride", "template": "Carriers/MovePathPlatform", "position": [-0.85, 0.75]},
  {"id": "hero", "template": "Hero", "position": [-2.4, 1.0]},
  {"id": "crane", "template": "Carriers/Crane", "position": [1.4, 3.6]},
  {"id": "belt", "template": "Carriers/TankChain", "position": [-1.0, -2.2]},
  {"id": "cart", "template": "Carriers/CartLv25", "position": [-1.7, -3.6]},
  {"id": "riderCart", "template": "Carriers/CartLv5", "position": [0.62, -3.6]}
]})";

class CarriersDemo : public test::GameTestEngine {};

TEST_F(CarriersDemo, EveryCarrierDrawsWithoutAComplaintAndLeavesAPicture) {
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  // The latched cart hides the hero while his double rides in it; here he stays out as
  // well, to ride the platform.
  hero->gameObject().SetActive(true);
  hero->OnControllMove(true);
  StepSeconds(0.9);
  hero->OnStop();
  StepSeconds(0.3);
  world().FindObjectOfType<Elevator>()->OnSwitchDone(true);
  world().FindObjectOfType<MovePathController>()->ChangInOutBool();
  world().FindObjectOfType<Crane>()->OnSwitchLeverChangeDone(true);
  world().FindObjectOfType<TankChain>()->TankChainRunBool(true);
  StepSeconds(1.0);
  EXPECT_EQ(hero->transform().parent(), world().FindObjectOfType<MovePathController>()->Target.Get())
      << "the hero rides the platform";

  SaveDemoPicture(log, "carriers-demo.png");
}

}  // namespace
}  // namespace pinfall
