// The controller templates a level maker starts from, wired as shipped: the sliding
// puzzle solves with one move, the balance beam tilts under its rocks, the plate machine's
// crush trigger kills the hero, and the pattern bars and latch answer their buttons.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/level/controllers/base_machine_lv20.h"
#include "game/level/controllers/game_controler_lv266.h"
#include "game/level/controllers/game_controller_lv5.h"
#include "game/level/controllers/level71_controller.h"
#include "game/level/controllers/steel_plate_machine.h"
#include "game/level/rocks/rock_ball_sound.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall {
namespace {

// Each test drives a shipped template through the controller's own public calls, then lets
// simulated time pass before looking at the result.
class ControllerTemplates : public test::HeroTestWorld {
 protected:
  template <typename T>
  T& Place(std::string_view path, pf::Vec2 at) {
    // T must sit on the template's root object, since only the root is searched. The step comes
    // after the move, so the first frame already runs at the chosen place.
    pf::GameObject* root = Instantiate(path);
    EXPECT_NE(root, nullptr) << path;
    root->transform().SetPosition(at);
    Step();
    return *root->GetComponent<T>();
  }
};

TEST_F(ControllerTemplates, ThePuzzleTemplateSolvesWithOneMoveLeft) {
  // Capture starts before the template is placed, so the closing loop also judges lines logged
  // while it loads and wakes; one at Warning or above fails the test.
  pf::LogCapture log;
  Level71Controller& puzzle = Place<Level71Controller>("Controllers/Level71Controller", {-1.5f, 1});
  EXPECT_FALSE(puzzle.CheckWin());
  puzzle.ButtonMoveLeft();
  StepSeconds(0.6);
  EXPECT_TRUE(puzzle.Complete->activeSelf());
  for (const pf::LogLine& line : log.lines()) EXPECT_LT(line.level, pf::LogLevel::Warning) << line.message;
}

TEST_F(ControllerTemplates, TheBalanceBeamKeepsItsRocksAndTiltsTowardsTheHeavierSide) {
  BaseMachineLv20& beam = Place<BaseMachineLv20>("Controllers/BaseMachineLv20", {0, 0});
  beam.ButtonR1();
  beam.ButtonR1();
  StepSeconds(2.0);
  // Two rocks against none at 3 degrees per rock give 2 × 3 = 6.
  EXPECT_NEAR(beam.Bar_Machine->localRotation(), 6, 1e-3f);
  for (const RockBallSound* rock : world().FindObjectsOfType<RockBallSound>())
    EXPECT_GT(rock->transform().position().y, -0.5f) << "the rocks stay on the beam";
}

TEST_F(ControllerTemplates, ThePlateMachinesCrushTheHeroUnderThePlate) {
  for (std::string_view path : {"Controllers/GamePlayLv19", "Controllers/GamePlayControlLv165"}) {
    // Each pass lays its own floor, because the previous one ended by loading an empty level to
    // clear away its machine and dead hero.
    Floor();
    Place<SteelPlateMachine>(path, {0, 3});
    HeroController& hero = MakeHero({0, 0});
    StepSeconds(1.5);
    EXPECT_TRUE(hero.IsDie()) << path;
    Restart();
    LoadSceneText("Level T", R"({"scene": "Level T", "objects": []})");
  }
}

TEST_F(ControllerTemplates, ThePatternBarsAndTheLatchAnswer) {
  GameControlerLv266& bars = Place<GameControlerLv266>("Controllers/GameControlerLv266", {0, 0});
  bars.Auto3();
  StepSeconds(0.6);
  // Auto3 puts the second bar 1.5 below its starting height, so -1.5 here means it began at local
  // 0.
  EXPECT_NEAR(bars.Bar2->localPosition().y, -1.5f, 1e-4f);
  GameControllerLv5& latch = Place<GameControllerLv5>("Controllers/GameControllerLv5", {0, 2});
  // The flag is inverted: false opens the pipe, turning on both its collider and its effect.
  latch.Pipein(false);
  EXPECT_TRUE(latch.PipeinCollider->enabled());
  EXPECT_TRUE(latch.FxPipein->activeSelf());
}

}  // namespace
}  // namespace pinfall
