/*
 * Checks what the player gets when a level's scene file cannot be read: a notice with a way on and
 * a way back. The fixture damages level 2, starts the game and enters that level, so that every
 * test begins with the notice due. The two buttons differ in what they do to the saved progress.
 */
#include "game/ui/panel_level_broken.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/core/save_load_data.h"
#include "game/ui/level_flow.h"
#include "game/ui/ui_manager.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// The game's start, then a level whose scene file is damaged.
class PanelLevelBrokenTest : public test::GameTestEngine {
 protected:
  void SetUp() override {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    // The text breaks off in the middle of an object, so parsing fails. It is written before the
    // level is entered, as the file is read on entering.
    WriteSceneFile("Level 2", "{ \"scene\": \"Level 2\", \"objects\": [ { \"id\": ");
    ASSERT_TRUE(LoadScene("LoadingGame"));
    Step(2);
    ui_ = UiManager::Instance.Get();
    ASSERT_NE(ui_, nullptr);
    SaveLoadData::Data.CurrentLevel = 2;
    SaveLoadData::Data.CurrentLevelMax = 2;
    EnterLevel(2);
    Step(2);
  }
  UiManager* ui_ = nullptr;
};

TEST_F(PanelLevelBrokenTest, ABrokenLevelSceneShowsTheNoticeInsteadOfAnEmptyLevel) {
  // The failed load leaves the loading scene active, so the notice has a working scene beneath it.
  EXPECT_EQ(world().activeScene().name(), "LoadingGame");
  EXPECT_TRUE(ui_->HasShowPopup<PanelLevelBroken>());
}

TEST_F(PanelLevelBrokenTest, SkipMovesOnToTheNextLevelAndSavesIt) {
  ASSERT_TRUE(ui_->HasShowPopup<PanelLevelBroken>());
  ui_->GetPopup<PanelLevelBroken>()->ButtonSkip();
  EXPECT_FALSE(ui_->HasShowPopup<PanelLevelBroken>());
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 3);
  EXPECT_EQ(SaveLoadData::Data.CurrentLevelMax, 3);
  // Skipping raises both level numbers from 2 to 3. The scene is checked as pending because no
  // step has run since the call to carry out the load.
  EXPECT_EQ(world().pendingSceneLoad(), "Level 3");
}

TEST_F(PanelLevelBrokenTest, HomeGoesBackToTheLoadingSceneAndKeepsTheLevel) {
  ASSERT_TRUE(ui_->HasShowPopup<PanelLevelBroken>());
  ui_->GetPopup<PanelLevelBroken>()->ButtonHome();
  EXPECT_FALSE(ui_->HasShowPopup<PanelLevelBroken>());
  // Going home must not count the broken level as passed, so the level stays at 2.
  EXPECT_EQ(SaveLoadData::Data.CurrentLevel, 2);
  EXPECT_EQ(world().pendingSceneLoad(), "LoadingGame");
}

}  // namespace
}  // namespace pinfall
