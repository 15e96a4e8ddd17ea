/*
 * Tests reloading a level in play from its edited file, by F5, by a direct call or by watching the
 * file, and the text of the grid overlay's coordinates. The fixture writes and loads a small
 * level; a test then edits the file, triggers a reload and steps the engine so that it takes
 * effect. A Ref to the old Crate tells whether a reload happened: it turns null when that object
 * goes, while a search by name finds the new one.
 */
#include "app/level_reloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "app/world_grid_overlay.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/game_test_engine.h"

namespace pinfall {
namespace {

// A level of two plain objects; `extra` adds a third.
std::string LevelText(const char* extra = "") {
  // The text stops right after Crate, so a non-empty `extra` must bring its own leading comma, as
  // in `, {"name": "Lamp"}`.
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
    // The engine owns the reloader, so it works even in tests that ignore the returned reference.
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
    // Read before the write, which changes it. Counting from the old date rather than from now
    // gives each edit its own date: two edits of a file dated T leave T+1 s, then T+2 s.
    const auto before = std::filesystem::last_write_time(file);
    WriteSceneFile("Level 7", text);
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
  }
};

TEST_F(LevelReloaderTest, F5LoadsTheLevelAfreshFromItsFileAsItIsNow) {
  LevelReloader& reloader = Reloader();
  pf::GameObject* crate = world().Find("Crate");
  ASSERT_NE(crate, nullptr);
  // The raw pointer must not be used once the reload has destroyed the object; the Ref can still
  // be asked.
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
  // The text is still well-formed JSON; only the component type is unknown, so the error has to
  // come from checking the content.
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
  // Frames in one watch interval at 60 a second, plus two to spare: an interval of 0.5 s would
  // give 30 + 2 = 32.
  const int looks = static_cast<int>(LevelReloader::kWatchSeconds * 60) + 2;
  Step(looks);
  const pf::Ref<pf::GameObject> first(world().Find("Crate"));
  Step(looks);
  EXPECT_NE(first.Get(), nullptr) << "an unchanged file is left alone";
  Edit(LevelText(R"(, {"name": "Lamp"})"));
  Step(looks);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_NE(world().Find("Lamp"), nullptr);
  // Taken after the reload, so another interval without an edit shows that the new file date was
  // remembered.
  const pf::Ref<pf::GameObject> second(world().Find("Crate"));
  Step(looks);
  EXPECT_NE(second.Get(), nullptr) << "one reload per change";
}

TEST_F(LevelReloaderTest, F5ShowsAnEditedSpriteEvenWhereTheLastFramesWereCached) {
  const auto art = pf::Paths::AssetsDir() / "art" / "zz_reload_test.json";
  const auto writeArt = [&](const char* fill) {
    std::ofstream(art, std::ios::binary) << R"({"sprites": {"reload_dot": {"box": [10, 10], "size": [4, 4],
        "shapes": [{"type": "rect", "min": [0, 0], "max": [10, 10], "fill": ")"
                                         << fill << R"("}]}}})";
  };
  // Neither the Dot nor the camera has a position in the file, so the sprite is looked for at the
  // middle of the screen. Each call draws a frame first.
  const auto centre = [&] {
    render().Render();
    return render().pixels().ColorAt(kScreenWidth / 2, kScreenHeight / 2);
  };
  writeArt("#FF0000");
  Edit(LevelText(R"(, {"name": "Dot", "components": [{"type": "SpriteRenderer", "sprite": "reload_dot"}]})"));
  Reloader();
  PressF5();
  for (int i = 0; i < 12; ++i) centre();  // long enough for the still frame to be kept whole
  EXPECT_GT(centre().r, 0.9f) << "a sprite added to the art shows after F5";
  writeArt("#0000FF");
  // Only the art changed since the last F5, not the scene file, so this reload has to read the
  // sprites again as well.
  PressF5();
  const pf::Color now = centre();
  EXPECT_GT(now.b, 0.9f) << "the edited colour, not a kept picture of the old one";
  // A white pixel would pass the blue check alone; low red rules it out.
  EXPECT_LT(now.r, 0.1f);
}

TEST(WorldGridOverlayTest, CoordinatesReadAsTheSceneFileWritesThem) {
  struct Case {
    pf::Vec2 world;
    const char* label;
  };
  // Two decimals, rounded: -3.456 reads -3.46. A value that rounds to zero loses its sign, so
  // -0.001 reads 0.00 and not -0.00.
  for (const Case& c : {Case{{1.25f, -0.5f}, "x 1.25  y -0.50"}, Case{{-0.001f, 0.004f}, "x 0.00  y 0.00"},
                        Case{{-3.456f, 12}, "x -3.46  y 12.00"}}) {
    char label[48];
    WorldGridOverlay::FormatCoordinates(c.world, label);
    EXPECT_STREQ(label, c.label);
  }
}

}  // namespace
}  // namespace pinfall
