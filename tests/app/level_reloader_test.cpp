#include "app/level_reloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/world_grid_overlay.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// A level of two plain objects; `extra` adds a third.
std::string LevelText(const char* extra = "") {
  return std::string(R"({"scene": "Level 7", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "size": 6.4}]},
    {"name": "Crate", "position": [1.5, 2]})") +
         extra + "]}";
}

class LevelReloaderTest : public test::GameTestEngine {
 protected:
  LevelReloaderTest() {
    WriteSceneFile("Level 7", LevelText());
    EXPECT_TRUE(LoadScene("Level 7"));
    Step();
  }
  LevelReloader& Reloader(bool watch = false) {
    return engine().AddSystem(std::make_unique<LevelReloader>(engine(), render(), watch));
  }
  void PressF5() {
    pf::Input* input = pf::Input::Find(engine());
    input->Push({pf::InputEventType::KeyDown, {}, "F5"});
    input->Push({pf::InputEventType::KeyUp, {}, "F5"});
    Step(2);
  }
  // Edits the file and dates it a second later than before, so a coarse file clock still
  // sees the change.
  void Edit(const std::string& text) {
    const auto file = pf::SceneLoader::ScenePath("Level 7");
    const auto before = std::filesystem::last_write_time(file);
    WriteSceneFile("Level 7", text);
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
  }
};

TEST_F(LevelReloaderTest, F5LoadsTheLevelAfreshFromItsFileAsItIsNow) {
  LevelReloader& reloader = Reloader();
  pf::GameObject* crate = world().Find("Crate");
  ASSERT_NE(crate, nullptr);
  const pf::Ref<pf::GameObject> played(crate);
  crate->transform().SetPosition({-3, -3});  // moved in play
  Edit(LevelText(R"(, {"name": "Lamp", "position": [0, 4]})"));
  PressF5();
  EXPECT_TRUE(reloader.errors().empty());
  EXPECT_EQ(played.Get(), nullptr) << "the objects in play went";
  pf::GameObject* fresh = world().Find("Crate");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->transform().position(), pf::Vec2(1.5f, 2)) << "the file's position, not the played one";
  EXPECT_NE(world().Find("Lamp"), nullptr) << "the edit is in";
  EXPECT_EQ(world().activeScene().name(), "Level 7");
}

TEST_F(LevelReloaderTest, AFileWithErrorsIsNotLoadedAndItsErrorsAreKeptUntilAGoodOneLoads) {
  LevelReloader& reloader = Reloader();
  const pf::Ref<pf::GameObject> played(world().Find("Crate"));
  Edit(LevelText(R"(, {"name": "Lamp", "components": [{"type": "NoSuchComponent"}]})"));
  pf::LogCapture log;
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  PressF5();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
  ASSERT_FALSE(reloader.errors().empty());
  EXPECT_NE(reloader.errors()[0].find("unknown component type"), std::string::npos) << reloader.errors()[0];
  EXPECT_TRUE(log.Contains("was not reloaded"));
  EXPECT_TRUE(log.Contains("unknown component type"));
  EXPECT_NE(played.Get(), nullptr) << "the level in play stays";

  Edit(LevelText());
  EXPECT_TRUE(reloader.Reload());
  Step();
  EXPECT_TRUE(reloader.errors().empty());
  EXPECT_EQ(played.Get(), nullptr);
}

TEST_F(LevelReloaderTest, WatchingReloadsOnEachChangeOfTheFileAndOnlyThen) {
  Reloader(true);
  const int looks = static_cast<int>(LevelReloader::kWatchSeconds * 60) + 2;
  Step(looks);
  const pf::Ref<pf::GameObject> first(world().Find("Crate"));
  Step(looks);
  EXPECT_NE(first.Get(), nullptr) << "an unchanged file is left alone";
  Edit(LevelText(R"(, {"name": "Lamp"})"));
  Step(looks);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_NE(world().Find("Lamp"), nullptr);
  const pf::Ref<pf::GameObject> second(world().Find("Crate"));
  Step(looks);
  EXPECT_NE(second.Get(), nullptr) << "one reload per change";
}

TEST(WorldGridOverlayTest, CoordinatesReadAsTheSceneFileWritesThem) {
  struct Case {
    pf::Vec2 world;
    const char* label;
  };
  for (const Case& c : {Case{{1.25f, -0.5f}, "x 1.25  y -0.50"}, Case{{-0.001f, 0.004f}, "x 0.00  y 0.00"},
                        Case{{-3.456f, 12}, "x -3.46  y 12.00"}}) {
    char label[48];
    WorldGridOverlay::FormatCoordinates(c.world, label);
    EXPECT_STREQ(label, c.label);
  }
}

}  // namespace
}  // namespace pinfall
