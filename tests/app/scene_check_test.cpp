#include "app/scene_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace pinfall {
namespace {

// A scene whose fields resolve against the running game: a sound clip named by the
// synthesiser, and one that does not exist.
void WriteScene(const std::filesystem::path& assets, const std::string& clip) {
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::create_directories(assets / "templates");
  std::filesystem::create_directories(assets / "art");
  std::filesystem::copy_file(std::filesystem::path(PINFALL_SOURCE_ASSETS) / "project.json", assets / "project.json");
  std::ofstream(assets / "scenes" / "LoadingGame.json") << R"({ "scene": "LoadingGame", "objects": [] })";
  std::ofstream(assets / "scenes" / "Level 0.json")
      << R"({ "scene": "Level 0", "objects": [ { "id": "speaker", "components": [
           { "type": "AudioSource", "clip": ")"
      << clip << R"(" } ] } ] })";
}

TEST(SceneCheckTest, SoundClipsAreCheckedAgainstTheGamesClips) {
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  pf::test::TempDir good, bad;
  WriteScene(good.path(), "ui_click");
  WriteScene(bad.path(), "no_such_clip");
  std::ostringstream goodOut, badOut;
  EXPECT_EQ(RunSceneCheck(good.path(), goodOut), 0) << goodOut.str();
  EXPECT_EQ(RunSceneCheck(bad.path(), badOut), 1);
  EXPECT_NE(badOut.str().find("field \"clip\""), std::string::npos) << badOut.str();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
}

struct MissingPieceCase {
  const char* name;
  void (*damage)(const std::filesystem::path& assets);
  const char* report;
};

class SceneCheckMissingPiece : public ::testing::TestWithParam<MissingPieceCase> {};

// Each of these passed the check and failed only in the player's hands.
TEST_P(SceneCheckMissingPiece, IsReportedAsAnError) {
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  pf::test::TempDir assets;
  WriteScene(assets.path(), "ui_click");
  GetParam().damage(assets.path());
  std::ostringstream out;
  EXPECT_EQ(RunSceneCheck(assets.path(), out), 1) << out.str();
  EXPECT_NE(out.str().find(GetParam().report), std::string::npos) << out.str();
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(
    SceneCheck, SceneCheckMissingPiece,
    ::testing::Values(
        MissingPieceCase{"LoadingSceneMissing",
                         [](const auto& a) { std::filesystem::remove(a / "scenes" / "LoadingGame.json"); },
                         "scenes/LoadingGame.json: missing"},
        MissingPieceCase{"ALevelSceneIsAFolder",
                         [](const auto& a) { std::filesystem::create_directory(a / "scenes" / "Level 3.json"); },
                         "Level 3.json: " },
        MissingPieceCase{"ArtFolderMissing", [](const auto& a) { std::filesystem::remove_all(a / "art"); },
                         "art: the folder is missing"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace pinfall
