// The level controllers in small scenes of their own: the pattern bars, the cart latch
// and pipe entry, the two-rope hanging object, the steel plate machines with the real
// hero, the rock-fed balance beam, the sliding puzzle and the breaking ground.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/level/carriers/cart_lv5.h"
#include "game/level/controllers/base_machine_lv20.h"
#include "game/level/controllers/game_control_lv75.h"
#include "game/level/controllers/game_controler_lv266.h"
#include "game/level/controllers/game_controller_lv5.h"
#include "game/level/controllers/insert_id.h"
#include "game/level/controllers/level230_controller.h"
#include "game/level/controllers/level71_controller.h"
#include "game/level/controllers/steel_plate_machine.h"
#include "game/level/rocks/rock_ball_sound.h"
#include "game/level/rotation/rotation_angle_controller.h"
#include "tests/game/hero/hero_test_world.h"

namespace pinfall {
namespace {

class ControllersTest : public test::HeroTestWorld {
 protected:
  /// Loads `objects` (the inside of a scene's object list) as the level.
  void Scene(const std::string& objects) {
    // A failed load leaves this helper before the step, but the calling test runs on, as a fatal
    // gtest assertion only returns from its own function. The step lets the new components wake
    // before a test uses them.
    ASSERT_TRUE(LoadSceneText("Level T", R"({"scene": "Level T", "objects": [)" + objects + "]}"));
    Step();
  }
  template <typename T>
  T& The() {
    // Returns the first match, so a scene should hold one T for the result to be unambiguous.
    T* found = world().FindObjectOfType<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // The name must exist in the scene, as the result of the lookup is dereferenced directly.
  pf::Transform& Object(std::string_view name) { return world().Find(name)->transform(); }
};

TEST_F(ControllersTest, ThePatternBarsMoveFromWhereTheyBeganAndDoNotAddUp) {
  Scene(R"({"name": "B1", "position": [0, 1]}, {"name": "B2", "position": [1, 1]},
           {"name": "B3", "position": [2, 1]}, {"name": "B4", "position": [3, 1]},
           {"name": "Bars", "components": [{"type": "AudioSource", "clip": "gear_grind", "loop": true},
            {"type": "GameControlerLv266", "Bar1": "B1", "Bar2": "B2", "Bar3": "B3", "Bar4": "B4"}]})");
  GameControlerLv266& bars = The<GameControlerLv266>();
  // One step of the sequence: the pattern to call and the absolute local heights the four bars
  // must then have.
  struct Case {
    void (GameControlerLv266::*op)();
    float y1, y2, y3, y4;
  };
  // The bars begin at y = 1 and the cases run in this order on the same bars, so each starts from
  // the last one's result. Auto1 and Auto2 both put bar 2 at 1 - 0.5 = 0.5; if offsets were added
  // to the current height, Auto2 would leave it at 0. Default brings all four back to 1.
  const Case cases[] = {
      {&GameControlerLv266::Auto1, 1, 0.5f, 1.5f, 1},
      {&GameControlerLv266::Auto2, 0.5f, 0.5f, 2.5f, 1},
      {&GameControlerLv266::Auto3, 0.5f, -0.5f, 2.5f, 1.5f},
      {&GameControlerLv266::Auto4, 2, -0.5f, 2.5f, 0.5f},
      {&GameControlerLv266::Default, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    (bars.*c.op)();
    StepSeconds(0.6);
    EXPECT_NEAR(Object("B1").localPosition().y, c.y1, 1e-4f);
    EXPECT_NEAR(Object("B2").localPosition().y, c.y2, 1e-4f);
    EXPECT_NEAR(Object("B3").localPosition().y, c.y3, 1e-4f);
    EXPECT_NEAR(Object("B4").localPosition().y, c.y4, 1e-4f);
    // The clip loops, so it falls silent only if the controller stops it when the bars arrive.
    EXPECT_FALSE(bars.audioSource->isPlaying()) << "the grinding stops with the moves";
  }
}

TEST_F(ControllersTest, TheLatchSetsTheCartRollingOnlyOnceOpenAndThePipeEntryOpensWhenOff) {
  Scene(R"({"name": "Latch"}, {"name": "Cart", "components": [{"type": "CartLv5"}]},
           {"name": "Mouth", "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
           {"name": "Fx", "active": false},
           {"name": "Machine", "components": [{"type": "GameControllerLv5", "Latch": "Latch", "CartLv5": "Cart",
             "PipeinCollider": "Mouth", "FxPipein": "Fx"}]})");
  GameControllerLv5& machine = The<GameControllerLv5>();
  machine.Box_MachineClick();
  // The two waits bracket the opening: after 0.2 s the cart must still stand, and after 0.35 s in
  // all it must run with the latch fully turned.
  StepSeconds(0.2);
  EXPECT_FALSE(machine.CartLv5->IsRun) << "the latch is still turning";
  StepSeconds(0.15);
  EXPECT_TRUE(machine.CartLv5->IsRun);
  EXPECT_NEAR(Object("Latch").localRotation(), GameControllerLv5::kLatchOpen, 1e-3f);

  // True goes first, while the collider is still on and the effect off; false must then flip both,
  // so neither pass can succeed by leaving things as they were.
  for (bool active : {true, false}) {
    machine.Pipein(active);
    EXPECT_EQ(machine.PipeinCollider->enabled(), !active);
    EXPECT_EQ(machine.FxPipein->activeSelf(), !active);
  }
}

TEST_F(ControllersTest, AnObjectOnTwoRopesSwingsOnOneAndFallsWhenBothAreCut) {
  // The hanging body is 1 across and 1 down from each anchor, and √2 ≈ 1.414 is the joint length,
  // so both ropes are taut from the start and the body should stay at y = 2.
  Scene(R"({"name": "Left", "position": [-1, 3], "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
           {"name": "Right", "position": [1, 3], "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
           {"name": "Hanging", "position": [0, 2], "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic"},
             {"type": "BoxCollider2D", "size": [0.5, 0.5]},
             {"type": "DistanceJoint2D", "connectedBody": "Left", "distance": 1.414},
             {"type": "DistanceJoint2D", "connectedBody": "Right", "distance": 1.414}]},
           {"name": "Ropes", "components": [{"type": "GameControlLv75", "TreaSua": "Hanging"}]})");
  GameControlLv75& ropes = The<GameControlLv75>();
  // The scene names only the hanging object; the controller finds the two joints on it by itself.
  // The next check pins their order: the first joint listed, tied to Left, is Joint_1.
  ASSERT_TRUE(ropes.Joint_1 && ropes.Joint_2);
  EXPECT_EQ(ropes.Joint_1->connectedBody(), world().Find("Left")->GetComponent<pf::Rigidbody2D>());
  StepSeconds(0.5);
  EXPECT_NEAR(Object("Hanging").position().y, 2, 0.05f) << "held by both";
  ropes.UnEnableJoint_2();
  StepSeconds(2);
  const pf::Vec2 swinging = Object("Hanging").position();
  // With Joint_2 off the body may be anywhere on its swing, so the test measures its distance from
  // Left's anchor instead of a fixed position.
  EXPECT_NEAR((swinging - pf::Vec2{-1, 3}).Length(), 1.414f, 0.05f) << "on the first rope alone";
  ropes.UnEnableJoint_1();
  StepSeconds(1);
  // The rope's lowest reach is 3 - 1.414 ≈ 1.59, and a body that began swinging at y = 2 stays
  // near or below that height. A drop of more than 2 is therefore impossible while the first rope
  // still holds.
  EXPECT_LT(Object("Hanging").position().y, swinging.y - 2) << "falls freely";
}

// Runs both machine types in one scene, with a real dynamic plate that falls by gravity from y =
// 3.
class SteelPlateTest : public ControllersTest {
 protected:
  void Machine(const std::string& type, bool stopped = false) {
    // The floor's top is at y = 0 and the plate is 0.4 thick, so a plate at rest has its centre at
    // 0.2, the height the tests look for. The stop field is written only when asked for; otherwise
    // the machine keeps its own default.
    Scene(R"({"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -0.5],
               "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
             {"name": "G1", "components": [{"type": "RotationAngleController", "TargetAngle": "G1", "Angle1": 90, "Angle2": 0}]},
             {"name": "G2", "components": [{"type": "RotationAngleController", "TargetAngle": "G2", "Angle1": -90, "Angle2": 0}]},
             {"name": "Plate", "position": [0, 3], "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic"},
               {"type": "BoxCollider2D", "size": [2, 0.4]}]},
             {"name": "Machine", "components": [{"type": "AudioSource", "clip": "motor", "loop": true},
               {"type": ")" +
          type + R"(", "steelPlateMachine": "Plate", "WoodGear1": "G1", "WoodGear2": "G2")" +
          (stopped ? R"(, "stopMachine": true)" : "") + "}]}");
  }
  pf::Rigidbody2D& Plate() { return *world().Find("Plate")->GetComponent<pf::Rigidbody2D>(); }
};

TEST_F(SteelPlateTest, ThePlateFallsIsHauledBackToItsStartAndFallsAgain) {
  Machine("GamePlayLv19");
  // Held as the base type, because the haul, its delay and its sound are reached through the
  // shared SteelPlateMachine interface.
  SteelPlateMachine& machine = The<GamePlayLv19>();
  StepSeconds(1.5);
  ASSERT_NEAR(Plate().transform().position().y, 0.2f, 0.05f) << "it fell to the floor";
  machine.MoveSteelPlateMachineUp();
  // Checks follow one cycle, timed from the press: still lying at 0.45 s, rising without gravity
  // at 0.75 s, released near the top at 1.05 s, gears back at 1.35 s and the plate on the floor
  // again by 2.55 s. Changing one wait shifts every later check.
  StepSeconds(0.45);
  EXPECT_NEAR(Plate().transform().position().y, 0.2f, 0.05f) << "the delay";
  EXPECT_FLOAT_EQ(Plate().gravityScale(), 1.0f);
  StepSeconds(0.3);
  EXPECT_EQ(Plate().gravityScale(), 0.0f) << "lifted";
  EXPECT_TRUE(machine.audioSource->isPlaying());
  EXPECT_GT(Object("G1").localRotation(), 10.0f) << "the gears turn";
  StepSeconds(0.3);
  // The bound is loose because gravity is already back on and the plate may have started to drop
  // from 3.
  EXPECT_GT(Plate().transform().position().y, 2.0f) << "back near the top in its rise time";
  EXPECT_FLOAT_EQ(Plate().gravityScale(), 1.0f) << "and let go";
  EXPECT_FALSE(machine.audioSource->isPlaying());
  StepSeconds(0.3);
  EXPECT_NEAR(Object("G1").localRotation(), 0.0f, 1e-3f) << "and turn back";
  StepSeconds(1.2);
  EXPECT_NEAR(Plate().transform().position().y, 0.2f, 0.05f) << "down again";
}

TEST_F(SteelPlateTest, AStopDuringARiseLeavesThePlateHangingUntilStarted) {
  Machine("GamePlayControlLv165");
  GamePlayControlLv165& machine = The<GamePlayControlLv165>();
  StepSeconds(1.5);
  machine.MoveSteelPlateMachineUp();
  // Long enough to get past the delay, so the stop lands in the rise and not before it. The rise
  // still finishes, and only the drop afterwards is withheld.
  StepSeconds(0.7);
  machine.StopMoveSteelPlateMachine();
  StepSeconds(1.5);
  EXPECT_NEAR(Plate().transform().position().y, 3, 0.05f) << "held at the top";
  machine.StartMoveSteelPlateMachine();
  StepSeconds(1.5);
  EXPECT_NEAR(Plate().transform().position().y, 0.2f, 0.05f);
}

TEST_F(SteelPlateTest, TheStopSwitchOnHoldsThePlateAfterTheRiseAndOffLetsItFall) {
  Machine("GamePlayControlLv165");
  GamePlayControlLv165& machine = The<GamePlayControlLv165>();
  StepSeconds(1.5);
  // Set before the press, the switch lets the whole rise happen and then holds the plate at the
  // top.
  machine.SwitchStopMachine(true);
  machine.MoveSteelPlateMachineUp();
  StepSeconds(2.5);
  EXPECT_NEAR(Plate().transform().position().y, 3, 0.05f) << "held at the top";
  // Turning the switch off releases the plate by itself; no separate start call is needed.
  machine.SwitchStopMachine(false);
  StepSeconds(1.5);
  EXPECT_NEAR(Plate().transform().position().y, 0.2f, 0.05f) << "let go";
  machine.MoveSteelPlateMachineUp();
  // 2.5 s covers delay, rise and fall, so a plate that was not held is back on the floor by now.
  StepSeconds(2.5);
  EXPECT_NEAR(Plate().transform().position().y, 0.2f, 0.05f) << "the next rise is not held";
}

TEST_F(SteelPlateTest, AMachineStartingStoppedHangsItsPlateAndThePlateKillsTheHero) {
  Machine("GamePlayControlLv165", /*stopped=*/true);
  StepSeconds(1);
  EXPECT_NEAR(Plate().transform().position().y, 3, 1e-3f);
  // The plate spans x -1 to 1 and hangs at y = 3, so a hero at x = 4 cannot be touched by it. The
  // death can only come from the trigger call below.
  HeroController& hero = MakeHero({4, 0});
  Step();
  The<GamePlayControlLv165>().HeroTriggerSteelPlateMachine();
  EXPECT_TRUE(hero.IsDie());
}

TEST_F(ControllersTest, TheBeamTiltsThreeDegreesPerRockOfDifferenceAndEachPipeGivesSix) {
  Scene(R"({"name": "Beam"}, {"name": "P1", "position": [-2, 4]}, {"name": "P2", "position": [2, 4]},
           {"name": "Balance", "components": [{"type": "BaseMachineLv20", "Bar_Machine": "Beam", "Pipe1": "P1",
             "Pipe2": "P2", "Rock": "Rocks/RockBall"}]})");
  BaseMachineLv20& beam = The<BaseMachineLv20>();
  // Three rocks against one leave a difference of 2, hence 2 × 3 = 6 degrees. The presses come in
  // one frame, so the check also shows that the beam settles on the final count.
  for (int i = 0; i < 3; ++i) beam.ButtonR1();
  beam.ButtonR2();
  StepSeconds(0.6);
  EXPECT_NEAR(Object("Beam").localRotation(), 0, 1e-4f) << "the turn waits 0.7 s";
  StepSeconds(0.7);
  EXPECT_NEAR(Object("Beam").localRotation(), 6, 1e-3f);
  // Pipe 1 has given 3, so four more presses ask for 7 and it stops at 6. With the one rock from
  // pipe 2 that makes 7 rocks in the world, and a tilt of (6 - 1) × 3 = 15 degrees.
  for (int i = 0; i < 4; ++i) beam.ButtonR1();
  EXPECT_EQ(beam.CountRock1, 6);
  EXPECT_EQ(world().FindObjectsOfType<RockBallSound>().size(), 7u) << "a seventh press from pipe 1 gave nothing";
  StepSeconds(1.3);
  EXPECT_NEAR(Object("Beam").localRotation(), 15, 1e-3f);
}

// Builds a 3 × 2 board in which tiles and walls are both Ground colliders, the layer the tiles
// probe, so either one blocks a slide.
class SlidingPuzzleTest : public ControllersTest {
 protected:
  /// Tiles at grid cells (column 0..2, row 0..1 downwards) of 1.5 × 1.28, walled in.
  Level71Controller& Puzzle(const std::vector<std::pair<int, pf::Vec2>>& tiles) {
    // The frame is centred on the grid, whose columns lie at x = 0, 1.5 and 3 and rows at y = 0
    // and -1.28. The left wall's inner face is at 1.5 - 2.5 + 0.25 = -0.75, and a tile in column 0
    // reaches -0.65, so tiles fit without touching the walls.
    std::string objects = R"({"name": "Frame", "layer": "Ground", "position": [1.5, -0.64], "components": [
        {"type": "BoxCollider2D", "offset": [0, 1.53], "size": [5.5, 0.5]},
        {"type": "BoxCollider2D", "offset": [0, -1.53], "size": [5.5, 0.5]},
        {"type": "BoxCollider2D", "offset": [-2.5, 0], "size": [0.5, 3.5]},
        {"type": "BoxCollider2D", "offset": [2.5, 0], "size": [0.5, 3.5]}]},
        {"name": "Complete", "active": false},
        {"name": "Ball", "position": [6, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
        {"name": "Puzzle", "components": [{"type": "Level71Controller", "LayerHit": ["Ground"],
          "Complete": "Complete", "WoodBall": "Ball", "LstInsertIds": [)";
    // Tiles are listed in the order the test passes them, not by Id, so the win check cannot lean
    // on a sorted list.
    for (std::size_t i = 0; i < tiles.size(); ++i)
      objects += std::string(i ? ", " : "") + "\"T" + std::to_string(tiles[i].first) + "\"";
    objects += "]}]}";
    // Rows count downwards while y points up, hence the minus sign: cell {2, 1} lands at (3,
    // -1.28). Colliders are smaller than their cells, leaving a gap of 0.2 between neighbours in a
    // row and 0.18 in a column.
    for (const auto& [id, cell] : tiles)
      objects += R"(, {"name": "T)" + std::to_string(id) + R"(", "layer": "Ground", "position": [)" +
                 std::to_string(cell.x * 1.5f) + ", " + std::to_string(-cell.y * 1.28f) +
                 R"(], "components": [{"type": "BoxCollider2D", "size": [1.3, 1.1]},
                   {"type": "InsertId", "Level71Controller": "Puzzle", "LayerHit": ["Ground"], "Id": )" +
                 std::to_string(id) + "}]}";
    Scene(objects);
    return The<Level71Controller>();
  }
  // Undoes the placement above, so (3, -1.28) reads as {2, 1}; a tile caught in mid-slide gives a
  // fraction.
  pf::Vec2 Cell(int id) {
    const pf::Vec2 p = Object(pf::Str("T", id)).position();
    return {p.x / 1.5f, -p.y / 1.28f};
  }
};

TEST_F(SlidingPuzzleTest, TilesMoveOnlyIntoCellsFreeAtThePressAndTheOrderOpensTheLevel) {
  // 1 2 _ over _ 4 3: tile 3 waits behind 4 on the first press and follows on the second.
  Level71Controller& puzzle = Puzzle({{1, {0, 0}}, {2, {1, 0}}, {4, {1, 1}}, {3, {2, 1}}});
  EXPECT_FALSE(puzzle.CheckWin());
  // This leaves 1 2 _ over 4 _ 3. Whether a cell is free is settled at the press, so the cell that
  // 4 gives up does not help 3 until the next one.
  puzzle.ButtonMoveLeft();
  StepSeconds(0.6);
  EXPECT_NEAR(Cell(1).x, 0, 1e-3f) << "against the wall, it stayed";
  EXPECT_NEAR(Cell(4).x, 0, 1e-3f);
  EXPECT_NEAR(Cell(3).x, 2, 1e-3f) << "4 still stood in its way";
  EXPECT_FALSE(puzzle.IsMove);
  EXPECT_FALSE(puzzle.Complete->activeSelf());

  // Now 3 slides into the middle and the board reads 1 2 _ over 4 3 _, the winning order.
  puzzle.ButtonMoveLeft();
  StepSeconds(0.6);
  EXPECT_NEAR(Cell(3).x, 1, 1e-3f);
  EXPECT_TRUE(puzzle.Complete->activeSelf());
  EXPECT_FALSE(world().Find("Ball")->GetComponent<pf::Rigidbody2D>()->isKinematic()) << "the ball drops";
  // After a win the move flag stays set, and that is what locks the buttons.
  EXPECT_TRUE(puzzle.IsMove);
  // The cell to the right of 3 is empty, so only the lock can keep it in place.
  puzzle.ButtonMoveRight();
  StepSeconds(0.6);
  EXPECT_NEAR(Cell(3).x, 1, 1e-3f) << "a solved puzzle takes no more moves";
}

TEST_F(SlidingPuzzleTest, BlockedTilesStayAndAnAlmostOrderDoesNotWin) {
  // 1 2 over _ 3 with 4 beside 3: after an upward move 4 stands right of 2, not left of 3.
  Level71Controller& puzzle = Puzzle({{1, {0, 0}}, {2, {1, 0}}, {3, {1, 1}}, {4, {2, 1}}});
  // The board is 1 2 _ over _ 3 4, so only 4 has a free cell above it; 1 and 2 are against the top
  // wall.
  puzzle.ButtonMoveUp();
  EXPECT_TRUE(puzzle.IsMove);
  // Pressed while the slide is still running. The cell under 1 is free, so an accepted down press
  // would move 1 to row 1; its staying in row 0 shows that the press was dropped.
  puzzle.ButtonMoveDown();
  StepSeconds(0.6);
  EXPECT_FALSE(puzzle.IsMove) << "no win: the buttons unlock after the slide";
  EXPECT_NEAR(Cell(1).y, 0, 1e-3f);
  EXPECT_NEAR(Cell(3).y, 1, 1e-3f) << "blocked by 2, the down press was ignored";
  EXPECT_NEAR(Cell(4).y, 0, 1e-3f) << "the free tile went up";
  EXPECT_FALSE(puzzle.Complete->activeSelf());
}

TEST_F(ControllersTest, TheGroundBreaksThenThePondAndLavaSetToStone) {
  Scene(R"({"name": "Water"}, {"name": "Lava"}, {"name": "Stone", "active": false}, {"name": "Ground"},
           {"name": "Fx", "active": false},
           {"name": "Breaker", "components": [{"type": "Level230Controller", "Water": "Water", "Lava": "Lava",
             "StoneLava": "Stone", "GroundBreack": "Ground", "FxGroundBreack": "Fx"}]})");
  Level230Controller& breaker = The<Level230Controller>();
  // The effect shows at once, the ground goes between 0.15 and 0.25 s, and by 0.55 s the stone has
  // replaced both water and lava. The lava check in between keeps the two later stages apart.
  breaker.GroundBreak();
  EXPECT_TRUE(breaker.FxGroundBreack->activeSelf());
  StepSeconds(0.15);
  EXPECT_TRUE(breaker.GroundBreack->activeSelf());
  StepSeconds(0.1);
  EXPECT_FALSE(breaker.GroundBreack->activeSelf());
  EXPECT_TRUE(breaker.Lava->activeSelf()) << "the lava is still lava";
  StepSeconds(0.3);
  EXPECT_TRUE(breaker.StoneLava->activeSelf());
  EXPECT_FALSE(breaker.Water->activeSelf());
  EXPECT_FALSE(breaker.Lava->activeSelf());
}

}  // namespace
}  // namespace pinfall
