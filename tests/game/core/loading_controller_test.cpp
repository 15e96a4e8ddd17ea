/*
 * Runs the game from its loading scene and checks which scene and which popups it ends up with.
 * Tests write level scenes and, where needed, a save record first, then load "LoadingGame" and
 * step until the expected level is active or time runs out. The outcome depends on the saved
 * level, on whether that level's scene exists and on whether the process has already been through
 * the loading screen. The managers persist between scenes, so the tests reach them through their
 * static instances.
 */
#include "game/core/loading_controller.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/ui/panel_home.h"
#include "game/ui/panel_loading.h"
#include "game/ui/panel_updating.h"
#include "game/ui/super_image.h"
#include "game/ui/ui_manager.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// A level scene, its name between the two parts.
constexpr const char* kLevelSceneStart = R"({ "scene": ")";
constexpr const char* kLevelSceneEnd = R"(", "objects": [
  { "id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] } ] })";

// The game from the application's first scene: the loading scene with its persistent
// objects, and small stand-in level scenes.
class StartUpTest : public test::GameTestEngine {
 protected:
  // The file name and the name inside the scene both come from LevelSceneName, so ActiveScene()
  // reports the name the tests wait for.
  void WriteLevel(int level) {
    const std::string name = GameConfig::LevelSceneName(level);
    WriteSceneFile(name, pf::Str(kLevelSceneStart, name, kLevelSceneEnd));
  }
  std::string ActiveScene() { return world().activeScene().name(); }
  /// Steps until the active scene is `name` or `seconds` have passed.
  bool StepUntilScene(const std::string& name, double seconds) {
    // Counts 60 frames to the second, so 2.0 allows 120 steps and 0.1 allows 6. The scene is
    // checked before each step, so none is spent if it is already active.
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && ActiveScene() != name; ++frame) Step();
    return ActiveScene() == name;
  }
  PanelHome* Home() { return UiManager::Instance ? UiManager::Instance->GetPopup<PanelHome>() : nullptr; }
};

TEST_F(StartUpTest, AFreshInstallGoesFromTheLoadingScreenStraightIntoLevelZero) {
  WriteLevel(0);
  ASSERT_TRUE(LoadScene("LoadingGame"));
  Step();
  ASSERT_TRUE(UiManager::Instance);
  EXPECT_TRUE(UiManager::Instance->HasShowPopup<PanelLoading>());
  EXPECT_FALSE(SoundManager::Instance().musicAudioSource->isPlaying()) << "the loading popup stops the music";

  StepSeconds(1.0);
  EXPECT_EQ(ActiveScene(), "LoadingGame") << "the loading animation is still playing";
  const PanelLoading* loading = UiManager::Instance->GetPopup<PanelLoading>();
  ASSERT_TRUE(loading->loadingFill);
  // After about one second the bar should stand at one part in fillSeconds; the tolerance allows
  // for the few frames around it.
  EXPECT_NEAR(loading->loadingFill->fillAmount, 1.0f / loading->fillSeconds, 0.05f) << "the bar fills as it loads";
  ASSERT_TRUE(StepUntilScene("Level 0", 2.0));

  EXPECT_FALSE(UiManager::Instance->HasShowPopup<PanelHome>()) << "the home screen does not stay on the first run";
  EXPECT_FALSE(UiManager::Instance->HasShowPopup<PanelLoading>());
  EXPECT_TRUE(GamePopup::currentPopups.empty());
  EXPECT_FALSE(UiManager::Instance->SuperImage()->gameObject().activeSelf());
  EXPECT_EQ(SaveLoadData::Data.OpenGameCount, 1);

  // Waits well past the loading time, so a leftover timer that opened a popup or changed the scene
  // would show up here.
  StepSeconds(3.0);
  EXPECT_EQ(ActiveScene(), "Level 0") << "the loading screen never comes back to open the home screen";
  EXPECT_TRUE(GamePopup::currentPopups.empty());
}

TEST_F(StartUpTest, TheSavedCurrentLevelIsTheOneEntered) {
  WriteLevel(3);
  SaveLoadData::LoadData();
  SaveLoadData::Data.CurrentLevel = 3;
  SaveLoadData::Data.CurrentLevelMax = 3;
  SaveLoadData::SaveData();
  // Clears the record in memory, so the 3 can only come back from the saved file.
  SaveLoadData::Data = SaveLoadData{};
  ASSERT_TRUE(LoadScene("LoadingGame"));
  EXPECT_TRUE(StepUntilScene("Level 3", 3.0));
}

TEST_F(StartUpTest, ReturningToTheLoadingSceneKeepsOneSetOfPersistentObjectsAndShowsTheHomeScreen) {
  WriteLevel(0);
  ASSERT_TRUE(LoadScene("LoadingGame"));
  ASSERT_TRUE(StepUntilScene("Level 0", 3.0));
  // Kept for comparison after the second visit: the loading scene brings its own copies, and the
  // originals must be the ones that stay.
  GameManager* manager = GameManager::Instance.Get();
  UiManager* ui = UiManager::Instance.Get();

  world().LoadScene("LoadingGame");
  // The change asked for by LoadScene gets 6 frames to happen; the 3 seconds after it let the
  // loading animation finish.
  ASSERT_TRUE(StepUntilScene("LoadingGame", 0.1));
  StepSeconds(3.0);
  EXPECT_EQ(GameManager::Instance.Get(), manager);
  EXPECT_EQ(UiManager::Instance.Get(), ui);
  EXPECT_EQ(world().FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<UiManager>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<SoundManager>().size(), 1u);
  EXPECT_EQ(SaveLoadData::Data.OpenGameCount, 1) << "only the first start of the process counts";

  EXPECT_EQ(ActiveScene(), "LoadingGame");
  EXPECT_TRUE(ui->HasShowPopup<PanelHome>()) << "the second time, the home screen stays";
  EXPECT_EQ(GamePopup::Top(), Home());
  SoundManager& sound = SoundManager::Instance();
  EXPECT_EQ(sound.musicAudioSource->clip, sound.HomeMusic);
  EXPECT_TRUE(sound.musicAudioSource->isPlaying());

  Home()->ButtonPlay();
  // Pressing play has to enter the level within 6 frames, without another run of the loading
  // animation.
  EXPECT_TRUE(StepUntilScene("Level 0", 0.1));
  EXPECT_FALSE(ui->HasShowPopup<PanelHome>());
}

TEST_F(StartUpTest, ALevelWithoutASceneFileShowsTheAllLevelsDoneNotice) {
  SaveLoadData::LoadData();
  SaveLoadData::Data.CurrentLevel = 149;  // no stand-in scene for it
  SaveLoadData::SaveData();
  SaveLoadData::Data = SaveLoadData{};
  // The failed load is expected here, so its messages are kept out of the test output; the level
  // goes back to Error afterwards.
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  ASSERT_TRUE(LoadScene("LoadingGame"));
  StepSeconds(3.0);
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  // With no level to enter, the game stays in the loading scene and shows the notice on top of it.
  EXPECT_EQ(ActiveScene(), "LoadingGame");
  EXPECT_TRUE(UiManager::Instance->HasShowPopup<PanelUpdating>());
}

}  // namespace
}  // namespace pinfall
