/*
 * Checks the game's manager object: it fits the main camera to narrow screens, remains the only
 * one of its kind, and loads and saves the player's record. The saving tests change the static
 * record, call Restart and read it back, so what remains is what had reached the disk. A manager
 * does its work as soon as its component is added, so screen and camera must be set up before
 * that.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "game/core/save_load_data.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

class GameManagerTest : public test::GameTestEngine {
 protected:
  GameManager& MakeManager() { return world().CreateObject("GameManager").AddComponent<GameManager>(); }
};

struct FitCase {
  float aspect;
  float sceneSize;
  float expectedSize;
};

// Below 9:16 the size becomes 3.6 / aspect, where 3.6 is 6.4 * 0.5625: 3.6 / 0.45 = 8. The 1:2
// case gives 7.2 although its scene size is 5, so the scene's own size plays no part there.
TEST(GameManagerFit, NarrowScreensKeepTheDesignWidthAndOthersKeepTheSceneSize) {
  const FitCase cases[] = {
      {0.45f, 6.4f, 8.0f},    // 9:20 phone
      {0.5625f, 6.4f, 6.4f},  // exactly 9:16
      {0.75f, 6.4f, 6.4f},    // tablet
      {0.5f, 5.0f, 7.2f},     // 1:2
  };
  pf::test::TempDir dir;
  pf::EngineSettings settings;
  settings.dataDir = dir.path();
  pf::Engine engine(settings);
  for (const FitCase& c : cases) {
    pf::Camera& camera = engine.world().CreateObject("Camera").AddComponent<pf::Camera>();
    camera.size = c.sceneSize;
    GameManager::FitCamera(camera, c.aspect);
    EXPECT_NEAR(camera.size, c.expectedSize, 1e-4f) << "aspect " << c.aspect;
  }
}

TEST_F(GameManagerTest, TheFirstManagerLoadsTheRecordCountsTheStartAndSavesIt) {
  GameManager& manager = MakeManager();
  EXPECT_EQ(GameManager::Instance.Get(), &manager);
  EXPECT_TRUE(world().IsPersistent(manager.gameObject()));
  EXPECT_EQ(SaveLoadData::Data.OpenGameCount, 1);

  Restart();
  MakeManager();
  EXPECT_EQ(SaveLoadData::Data.OpenGameCount, 2) << "the count was saved and read back";
}

TEST_F(GameManagerTest, TheMainCameraOfANarrowScreenIsFittedWhenTheManagerStarts) {
  render().Resize(180, 400);  // 9:20
  pf::Camera& camera = world().CreateObject("Main Camera").AddComponent<pf::Camera>();
  camera.size = 6.4f;
  MakeManager();
  EXPECT_NEAR(camera.size, 8.0f, 1e-4f);
}

TEST_F(GameManagerTest, ASecondManagerDestroysItselfAndDoesNotCountAgain) {
  GameManager& first = MakeManager();
  MakeManager();
  // The second manager is removed during this step, so the count of managers is only right after
  // it.
  Step();
  EXPECT_EQ(GameManager::Instance.Get(), &first);
  EXPECT_EQ(world().FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(SaveLoadData::Data.OpenGameCount, 1);
}

TEST_F(GameManagerTest, ComingBackFromTheBackgroundSavesAndGoingThereDoesNot) {
  MakeManager();
  Step();
  SaveLoadData::Data.Coin = 70;
  engine().SetPaused(true);
  Step();
  SaveLoadData::Data.Coin = 90;  // changed while away: only the return saves it
  Restart();
  SaveLoadData::LoadData();
  // Neither 70, set before the pause, nor 90, set during it, was written, so the loaded record
  // still has 0.
  EXPECT_EQ(SaveLoadData::Data.Coin, 0) << "going into the background must not save";

  MakeManager();
  Step();
  SaveLoadData::Data.Coin = 55;
  engine().SetPaused(true);
  Step();
  engine().SetPaused(false);
  Step();
  Restart();
  SaveLoadData::LoadData();
  EXPECT_EQ(SaveLoadData::Data.Coin, 55);
}

}  // namespace
}  // namespace pinfall
