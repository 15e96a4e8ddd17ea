/*
 * Checks the game's constants and the settings it reads from config.json. The tag table is used
 * twice: once to find tags in the asset files that no constant covers, and once to check that each
 * constant's text equals its own name. The settings tests point the assets folder at a scratch
 * folder, write a config there and call ReloadSettings, because a changed file or folder is only
 * relied on after that call. Warnings are counted along with the values.
 */
#include "game/core/game_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "tests/support/test_engine.h"

namespace fs = std::filesystem;
using pinfall::GameConfig;

namespace {

// Pairs the constant's name, turned into text by the preprocessor, with its value, so a misspelt
// value can be found by comparing the two.
#define PF_TAG(name) \
  { #name, GameConfig::name }
// The tags contact handlers compare against.
constexpr std::pair<std::string_view, std::string_view> kObjectTags[] = {
    PF_TAG(Ground),
    PF_TAG(Treasure),
    PF_TAG(Hero),
    PF_TAG(Lava),
    PF_TAG(Fire),
    PF_TAG(SpringLv5),
    PF_TAG(CartLv5),
    PF_TAG(SharpLv7),
    PF_TAG(RockBall),
    PF_TAG(Snail),
    PF_TAG(Water),
    PF_TAG(Leaves_ball),
    PF_TAG(Trap),
    PF_TAG(Rope),
    PF_TAG(Glover),
    PF_TAG(Slippery),
    PF_TAG(Monster),
    PF_TAG(BoxWood),
    PF_TAG(GroundWaterSound),
    PF_TAG(PiPe),
    PF_TAG(StoneLava),
    PF_TAG(RockLava),
    PF_TAG(Bubble),
    PF_TAG(absorb_pipe),
    PF_TAG(TrapLightning),
    PF_TAG(Bee),
    PF_TAG(Fan),
    PF_TAG(Squirrel),
    PF_TAG(Coin),
    PF_TAG(BoxCoin),
    PF_TAG(Mirror),
    PF_TAG(BoxCoinFly),
};
#undef PF_TAG

// A tag in a scene that no handler knows is a level that silently does nothing (a "Lava"
// spelt "lava" never burns anyone), so every tag the shipped files use must be declared.
TEST(GameConfig, EveryTagTheShippedScenesAndTemplatesUseIsOneTheCodeKnows) {
  // These two tags are accepted in scenes but have no row in the table, so they are added by hand.
  std::set<std::string, std::less<>> known = {"Untagged", "MainCamera"};
  for (const auto& [name, value] : kObjectTags) known.emplace(value);
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(PINFALL_SOURCE_ASSETS)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions off, a broken file gives a discarded value, which the next line skips so
    // that it does not count as a checked file.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) continue;
    ++files;
    // Walks the document with its own stack instead of recursion. The pointers stay valid because
    // doc is not changed while the walk runs.
    std::vector<const nlohmann::json*> stack{&doc};
    while (!stack.empty()) {
      const nlohmann::json& v = *stack.back();
      stack.pop_back();
      if (v.is_object()) {
        // Looks at objects at every depth, so templates and nested lists are covered too. A "tag"
        // that is not a string is passed over here, though its contents are still walked.
        if (auto it = v.find("tag"); it != v.end() && it->is_string()) {
          EXPECT_TRUE(known.contains(it->get<std::string>()))
              << entry.path().filename() << ": tag \"" << it->get<std::string>() << "\" is declared nowhere";
        }
        for (const auto& item : v) stack.push_back(&item);
      } else if (v.is_array()) {
        for (const auto& item : v) stack.push_back(&item);
      }
    }
  }
  // Without this, an assets folder with no readable JSON would pass, since the loop would have
  // nothing to check.
  EXPECT_GT(files, 100u) << "the shipped assets were not found";
}

TEST(GameConfig, EveryTagAndPlacementNameEqualsItsOwnName) {
#define PF_TAG(name) \
  { #name, GameConfig::name }
  // Placement names equal their constants' names too, except ADS_View_ClamShield.
  const std::pair<std::string_view, std::string_view> placements[] = {
      PF_TAG(ADS_View_Application_Paue),     PF_TAG(ADS_View_LevelCompleted),
      PF_TAG(ADS_View_LevelFailed),          PF_TAG(ADS_View_LoadingDone),
      PF_TAG(ADS_View_ReplayLevel),          PF_TAG(ADS_Rewarded_NextLevelIngame),
      PF_TAG(ADS_Rewarded_NextLevelFailed),  PF_TAG(ADS_Rewarded_BuySkinCharacterStore),
      PF_TAG(ADS_Rewarded_ClamCoinComplete), PF_TAG(ADS_Rewarded_ClamLife),
  };
#undef PF_TAG
  // Adding or dropping a row in the table means changing this number too, so a lost row does not
  // go unnoticed.
  EXPECT_EQ(std::size(kObjectTags), 32u);
  for (const auto& [name, value] : kObjectTags) EXPECT_EQ(value, name);
  for (const auto& [name, value] : placements) EXPECT_EQ(value, name);
  EXPECT_EQ(GameConfig::ADS_View_ClamShield, "ADS_Rewarded_ClamShield");
}

TEST(GameConfig, FixedValuesAndLevelSceneNames) {
  EXPECT_EQ(GameConfig::ScenceName, "Level ");
  // The scene name ends in a space and the number follows without padding: 0 gives "Level 0" and
  // 17 gives "Level 17".
  EXPECT_EQ(GameConfig::LevelSceneName(0), "Level 0");
  EXPECT_EQ(GameConfig::LevelSceneName(17), "Level 17");
  EXPECT_EQ(GameConfig::MAX_LEVEL, 150);
  EXPECT_EQ(GameConfig::MAX_Skin, 5);
  EXPECT_EQ(GameConfig::FILE_SAVE_NAME, "kanabutama");
  EXPECT_EQ(GameConfig::FILE_SAVE_HASH, "kanabutamahash");
  EXPECT_EQ(GameConfig::SETTING_SOUND_EFFECT_VOLUME, "Sound Effect Volume");
  EXPECT_EQ(GameConfig::SETTING_MUSIC_VOLUME, "Music Volume");
  EXPECT_EQ(GameConfig::SETTING_UI_VOLUME, "Ui Volume");
}

// Points the assets folder at a scratch folder for one test, then restores it.
class GameConfigSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = pf::Paths::AssetsDir();
    pf::Paths::SetAssetsDir(dir_.path());
  }
  void TearDown() override {
    pf::Paths::SetAssetsDir(previous_);
    // Must come after the folder is restored. The loaded settings outlive the fixture, so later
    // tests would otherwise read this test's values.
    GameConfig::ReloadSettings();
  }
  // The temporary stream is closed at the end of the statement, so the whole text is in the file
  // before ReloadSettings reads it.
  void WriteConfig(const std::string& text) { std::ofstream(dir_.path() / "config.json") << text; }

  pf::test::TempDir dir_;
  fs::path previous_;
};

TEST_F(GameConfigSettings, TheShippedConfigGivesTheStorePageOfThePackage) {
  // Replaces the scratch folder chosen in SetUp; TearDown still goes back to previous_.
  pf::Paths::SetAssetsDir(PINFALL_SOURCE_ASSETS);
  pf::LogCapture log;
  GameConfig::ReloadSettings();
  EXPECT_EQ(GameConfig::LinkShare(), "https://play.example.com/store/apps/details?id=");
  EXPECT_EQ(GameConfig::DisplayName(), "Pinfall");
  EXPECT_EQ(GameConfig::PackageIdentifier(), "com.pinfall.game");
  EXPECT_EQ(GameConfig::StorePageAddress(), "https://play.example.com/store/apps/details?id=com.pinfall.game");
  // The built-in settings have the same values as the shipped ones, so only the absence of
  // warnings shows that the file was really read.
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), 0);
}

TEST_F(GameConfigSettings, SettingsComeFromConfigJsonAndOtherKeysAreIgnored) {
  WriteConfig(R"({"storePagePrefix": "https://store.test/app?id=", "displayName": "Test Game",
                  "packageIdentifier": "org.test.game", "someoneElsesKey": {"nested": [1, 2]}})");
  pf::LogCapture log;
  GameConfig::ReloadSettings();
  EXPECT_EQ(GameConfig::StorePageAddress(), "https://store.test/app?id=org.test.game");
  EXPECT_EQ(GameConfig::DisplayName(), "Test Game");
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), 0);
}

TEST_F(GameConfigSettings, AMissingOrBrokenFileFallsBackToTheBuiltInSettingsWithAWarning) {
  const struct {
    const char* name;
    const char* text;  // null: no file at all
    // A file that cannot be used as a whole gives one warning. A readable one gives one per bad
    // setting: the prefix is a number, the display name is empty and the package identifier is
    // missing, which makes 3.
    int warnings;
  } cases[] = {{"missing file", nullptr, 1},
               {"not JSON", "{\"displayName\": ", 1},
               {"a list", "[1, 2]", 1},
               {"wrong kinds and a missing key", R"({"storePagePrefix": 3, "displayName": ""})", 3},
               {"a folder", "", 1},
               {"nested too deep", "", 1}};
  // Built piece by piece: GCC 12 takes `"..." + std::string(...)` for an out-of-bounds copy.
  std::string deep = "{\"displayName\": \"Deep\", \"x\": ";
  // Valid JSON with a usable displayName, but 87000 lists deep. "Deep" must not show up below, as
  // the file is refused as a whole.
  deep.append(87000, '[').append(87000, ']').append("}");
  for (const auto& c : cases) {
    // remove_all also clears the folder left by the "a folder" case, which would otherwise stop
    // the next case from writing its file.
    fs::remove_all(dir_.path() / "config.json");
    if (c.text) WriteConfig(c.text);
    // The empty text has just created a file of this name, so it is removed before a folder can
    // take its place. string_view makes this compare the text and not the pointers.
    if (std::string_view(c.name) == "a folder") {
      fs::remove(dir_.path() / "config.json");
      fs::create_directory(dir_.path() / "config.json");
    }
    if (std::string_view(c.name) == "nested too deep") WriteConfig(deep);
    // A new capture for each case, so warnings from earlier rows are not counted again.
    pf::LogCapture log;
    GameConfig::ReloadSettings();
    EXPECT_EQ(GameConfig::LinkShare(), "https://play.example.com/store/apps/details?id=") << c.name;
    EXPECT_EQ(GameConfig::DisplayName(), "Pinfall") << c.name;
    EXPECT_EQ(GameConfig::PackageIdentifier(), "com.pinfall.game") << c.name;
    EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Warning), c.warnings) << c.name;
  }
}

}  // namespace
