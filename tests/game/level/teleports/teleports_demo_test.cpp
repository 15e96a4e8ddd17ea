// The teleports on show: an open portal taking the hero in (the half that went in hidden
// by its mask), its exit portal, a closed portal, and the level 5 pipe holding the hero
// part-way up, drawn headless so their look can be judged from the picture it leaves
// (teleports.png beside the test binary).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "game/level/teleports/teleport_in_out.h"
#include "tests/game/level/teleports/teleport_test_world.h"

namespace pinfall {
namespace {

constexpr const char* kDemo = R"({"scene": "Level T", "objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "size": 4.8, "backgroundColor": "#8FD3F4"}]},
  {"id": "background", "name": "Background", "z": 10,
   "components": [{"type": "SpriteRenderer", "sprite": "bg_cave", "sortingLayer": "Background"}]},
  {"id": "floor", "name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -3.0],
   "components": [{"type": "BoxCollider2D", "size": [7.2, 1.0]},
                  {"type": "SpriteRenderer", "sprite": "ground", "drawMode": "Sliced", "size": [7.2, 1.0], "order": 1}]},
  {"id": "ledge", "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [0, 0.35],
   "components": [{"type": "BoxCollider2D", "size": [5.0, 0.3]},
                  {"type": "SpriteRenderer", "sprite": "platform_wood", "drawMode": "Sliced", "size": [5.0, 0.3], "order": 3}]},
  {"id": "entry", "name": "Entry", "template": "Teleports/Teleport", "position": [-0.6, -2.5],
   "override": {"Controller": {"TeleportController": {"TelePortOut": "arrival"}}}},
  {"id": "arrivalPortal", "name": "ArrivalPortal", "template": "Teleports/Teleport", "position": [1.6, 0.5]},
  {"id": "arrival", "name": "Arrival", "position": [0.8, 0.5]},
  {"id": "closed", "name": "Closed", "template": "Teleports/Teleport", "position": [-1.6, 0.5],
   "override": {"TeleportInOut": {"status": "Close"}}},
  {"id": "pipe", "name": "Pipe", "template": "Teleports/PipeTeleportLv5", "position": [1.8, 0.2],
   "override": {"PipeTeleportLv5": {"timeMoveIn": 1.0}, "Out": {"position": [-3.4, 2.4]}}},
  {"id": "hero", "template": "Hero", "position": [-1.8, -2.5]},
  {"id": "second", "name": "Second", "template": "Hero", "position": [1.0, -2.5]}
]})";

class TeleportsDemo : public test::TeleportTestWorld {};

TEST_F(TeleportsDemo, PortalsAndThePipeDrawWithoutAComplaintAndLeaveAPicture) {
  pf::LogCapture log;
  render().Resize(540, 960);
  ASSERT_TRUE(LoadSceneText("Level T", kDemo));
  Step();
  pf::GameObject* hero = world().Find("Hero");
  pf::GameObject* second = world().Find("Second");
  ASSERT_TRUE(hero && second);
  hero->GetComponent<HeroController>()->OnControllMove(true);
  second->GetComponent<HeroController>()->OnControllMove(true);
  // Until the first hero is part-way into the entry portal; the second is then on his way
  // up the pipe.
  for (int i = 0; i < 120 && hero->transform().position().x < -1.12f; ++i) Step();

  SaveDemoPicture(log, "teleports.png");
}

}  // namespace
}  // namespace pinfall
