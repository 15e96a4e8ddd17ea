// MovePathController: trips along the path and back, the refusal while a trip runs, the
// endless travel, and the real hero riding the platform from the shipped templates.
#include "game/level/carriers/move_path_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/hero/hero_controller.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class MovePathControllerTest : public test::GameTestEngine {
 protected:
  // A platform on an L-shaped path (0,0) -> (3,0) -> (3,4): 7 units, 0.1 s per unit.
  // The path's frame stands at (1, 1), so world points and local ones differ.
  MovePathController& MakePath(const std::string& fields = "") {
    EXPECT_TRUE(LoadSceneText("T", R"({"scene":"T","objects":[
      {"id":"frame","name":"Frame","position":[1,1]},
      {"id":"a","name":"A","parent":"frame","position":[0,0]},
      {"id":"b","name":"B","parent":"frame","position":[3,0]},
      {"id":"c","name":"C","parent":"frame","position":[3,4]},
      {"id":"plat","name":"Plat","parent":"frame","components":[
        {"type":"MovePathController","Path":["a","b","c"],"Target":"plat","Speed":0.1)" +
                                       fields + R"(}]}]})"));
    Step();
    return *world().FindObjectOfType<MovePathController>();
  }
  static pf::Vec2 At(const MovePathController& path) { return path.Target->position(); }
};

TEST_F(MovePathControllerTest, TheFirstTripGoesAlongThePathAndTheNextOneBack) {
  MovePathController& path = MakePath();
  EXPECT_FLOAT_EQ(path.timeMove, 7.0f);
  ASSERT_EQ(path.Path2.size(), 3u);
  EXPECT_FLOAT_EQ(path.Path2.front().y, 5.0f);

  path.ChangInOutBool();
  EXPECT_TRUE(path.DirectTrue);
  StepSeconds(0.5);  // 5 units along: past the corner, 2 up
  EXPECT_NEAR(At(path).x, 4.0f, 0.05f);
  EXPECT_NEAR(At(path).y, 3.0f, 0.1f);
  path.ChangInOutBool();  // refused: a trip runs
  EXPECT_TRUE(path.DirectTrue);
  StepSeconds(0.25);
  EXPECT_FALSE(path.isRun);
  EXPECT_NEAR(At(path).x, 4.0f, 1e-4f);
  EXPECT_NEAR(At(path).y, 5.0f, 1e-4f);

  path.ChangInOutBool();
  EXPECT_FALSE(path.DirectTrue);
  StepSeconds(0.75);
  EXPECT_NEAR(At(path).x, 1.0f, 1e-4f);
  EXPECT_NEAR(At(path).y, 1.0f, 1e-4f);
}

TEST_F(MovePathControllerTest, AutoMoveWaitsItsDelayTravelsBackAndForthAndRefusesCommands) {
  MovePathController& path = MakePath(R"(,"HaveAutoMove":true,"TimeDelayAutoMove":0.5)");
  StepSeconds(0.4);
  EXPECT_NEAR(At(path).x, 1.0f, 1e-4f) << "still waiting";
  const bool direction = path.DirectTrue;
  path.ChangInOutBool();
  EXPECT_TRUE(path.isRun);
  EXPECT_EQ(path.DirectTrue, direction) << "commands are refused during the endless travel";

  // Frame by frame: out to the far end of the path, then all the way back, then out again.
  float highest = 0.0f;
  for (int frame = 0; frame < 60; ++frame, Step()) highest = std::max(highest, At(path).y);
  EXPECT_NEAR(highest, 5.0f, 0.05f);
  float leftmost = 10.0f;
  for (int frame = 0; frame < 45; ++frame, Step()) leftmost = std::min(leftmost, At(path).x);
  EXPECT_NEAR(leftmost, 1.0f, 0.05f);
  StepSeconds(0.3);
  EXPECT_GT(At(path).x, 2.5f) << "and on again";
}

// The hero walks onto a waiting platform from the shipped templates, rides to the other
// end standing still, and is let go when it walks off.
class MovePathHeroTest : public test::GameTestEngine {};

TEST_F(MovePathHeroTest, TheRealHeroRidesThePlatformAndIsLetGoWhenItWalksOff) {
  ASSERT_TRUE(LoadSceneText("Level T", R"({"scene":"Level T","objects":[
    {"id":"left","name":"Left","tag":"Ground","layer":"Ground","position":[-2.3,-0.5],
     "components":[{"type":"BoxCollider2D","size":[3,1]}]},
    {"id":"right","name":"Right","tag":"Ground","layer":"Ground","position":[4.7,-0.5],
     "components":[{"type":"BoxCollider2D","size":[3,1]}]},
    {"id":"ride","template":"Carriers/MovePathPlatform","position":[0.0,-0.15]},
    {"id":"hero","template":"Hero","position":[-1.5,0]}]})"));
  Step();
  HeroController* hero = HeroController::Instance.Get();
  ASSERT_NE(hero, nullptr);
  MovePathController& path = *world().FindObjectOfType<MovePathController>();
  StepSeconds(0.5);

  hero->OnControllMove(true);
  for (int i = 0; i < 120 && hero->transform().position().x < 0.0f; ++i) Step();
  hero->OnStop();
  StepSeconds(0.5);
  ASSERT_EQ(hero->transform().parent(), path.Target.Get()) << "standing on the platform makes the hero ride";
  const pf::Vec2 seat = hero->transform().localPosition();

  path.ChangInOutBool();
  StepSeconds(path.timeMove * path.Speed + 0.1);
  EXPECT_NEAR(path.Target->position().x, 2.4f, 1e-3f);
  EXPECT_EQ(hero->transform().parent(), path.Target.Get());
  EXPECT_NEAR(hero->transform().localPosition().x, seat.x, 0.05f) << "carried without sliding";
  EXPECT_NEAR(hero->transform().position().y, 0.0f, 0.05f);

  hero->OnControllMove(true);
  for (int i = 0; i < 240 && hero->transform().position().x < 5.0f; ++i) Step();
  hero->OnStop();
  EXPECT_GT(hero->transform().position().x, 4.5f);
  EXPECT_EQ(hero->transform().parent(), nullptr) << "walking off lets the hero go";
  EXPECT_FALSE(hero->IsDie());
}

}  // namespace
}  // namespace pinfall
