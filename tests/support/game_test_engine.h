// GameTestEngine: a headless engine the way the game runs, for tests of game components:
// every runtime system installed in the app's order (InstallRuntime), the scene-file
// source and the object pool in place, the shipped assets folder, a fresh temporary data
// folder, a new save record and an empty popup stack. Steps whole frames of 1/60 s.
//
//   class PanelWinTest : public pinfall::test::GameTestEngine {};
//   TEST_F(PanelWinTest, ...) { LoadSceneText("Level T", R"({"scene":"Level T","objects":[...]})"); Step(3); }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/data/templates.h"
#include "engine/platform/paths.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/runtime_setup.h"
#include "game/core/save_load_data.h"
#include "game/ui/game_popup.h"
#include "tests/support/test_engine.h"

namespace pinfall::test {

/// Fixture owning one fully installed headless engine.
class GameTestEngine : public ::testing::Test {
 protected:
  /// Size of the headless picture: a 9:16 phone, small so tests stay fast.
  static constexpr int kScreenWidth = 180;
  static constexpr int kScreenHeight = 320;

  GameTestEngine() {
    pf::Log::SetStderrLevel(pf::LogLevel::Error);
    previousAssets_ = pf::Paths::AssetsDir();
    pf::Paths::SetAssetsDir(PINFALL_SOURCE_ASSETS);
    pf::Paths::SetDataDir(dir_.path());
    GameConfig::ReloadSettings();
    ResetGameState();
    MakeEngine();
  }
  ~GameTestEngine() override {
    engine_.reset();
    ResetGameState();
    pf::Paths::SetDataDir({});
    pf::Paths::SetAssetsDir(previousAssets_);
  }

  pf::Engine& engine() { return *engine_; }
  pf::World& world() { return engine_->world(); }
  pf::RenderSystem& render() { return *engine_->GetSystem<pf::RenderSystem>(); }
  void Step(int frames = 1) { engine_->StepFrames(frames); }
  void StepSeconds(double seconds) { engine_->StepSeconds(seconds); }
  const std::filesystem::path& dataDir() const { return dir_.path(); }

  /// Loads a shipped scene between frames; false (the errors logged) when it fails.
  bool LoadScene(const std::string& name) { return world().LoadSceneNow(name); }
  /// Loads a scene given as text (its "scene" value must be `name`) between frames.
  bool LoadSceneText(const std::string& name, std::string_view text) {
    pf::SceneBuilder builder = pf::SceneLoader::BuilderFromText(name + ".json", text, name);
    if (!builder) return false;
    world().SetSceneSource(
        [&](const std::string& asked) -> pf::SceneBuilder { return asked == name ? builder : pf::SceneBuilder{}; });
    const bool ok = world().LoadSceneNow(name);
    pf::SceneLoader::Install(world());
    return ok;
  }
  /// Writes a scene file that the game can then load by name like a shipped one (for
  /// flows that go through the scenes folder, such as entering a level). The first call
  /// switches the assets folder to a temporary copy of the shipped one.
  void WriteSceneFile(const std::string& name, std::string_view text) {
    if (!assetsCopy_) {
      assetsCopy_ = std::make_unique<pf::test::TempDir>();
      std::filesystem::copy(PINFALL_SOURCE_ASSETS, assetsCopy_->path(), std::filesystem::copy_options::recursive);
      pf::Paths::SetAssetsDir(assetsCopy_->path());
    }
    std::ofstream out(assetsCopy_->path() / "scenes" / (name + ".json"), std::ios::binary);
    out << text;
  }

  /// Draws the next frame of a demo scene and saves it beside the test binary as
  /// `fileName`, for judging its look by eye; nothing in `log` may be a warning or worse.
  void SaveDemoPicture(const pf::LogCapture& log, const std::string& fileName) {
    engine().RequestRender();
    Step();
    for (const pf::LogLine& line : log.lines()) EXPECT_LT(line.level, pf::LogLevel::Warning) << line.message;
    EXPECT_TRUE(render().SaveScreenshot(std::filesystem::path(PINFALL_TEST_BINARY_DIR) / fileName));
  }

  /// An instance of a shipped template in the active scene (null, logged, on failure).
  pf::GameObject* Instantiate(std::string_view path, pf::Transform* parent = nullptr) {
    return pf::Templates::Instantiate(world(), path, parent);
  }

  /// Ends this engine and starts a new one on the same data folder, as a second run of
  /// the app would (static game state starts afresh; the preferences file stays).
  void Restart() {
    engine_.reset();
    ResetGameState();
    MakeEngine();
  }

  pf::test::TempDir dir_;
  std::unique_ptr<pf::Engine> engine_;

 private:
  void MakeEngine() {
    pf::EngineSettings settings;
    settings.headless = true;
    settings.dataDir = dir_.path();
    engine_ = std::make_unique<pf::Engine>(settings);
    pf::RenderSettings render;
    render.width = kScreenWidth;
    render.height = kScreenHeight;
    InstallRuntime(*engine_, render);
  }
  std::filesystem::path previousAssets_;
  std::unique_ptr<pf::test::TempDir> assetsCopy_;
};

}  // namespace pinfall::test
