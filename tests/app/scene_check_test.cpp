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
  std::filesystem::copy_file(std::filesystem::path(PINFALL_SOURCE_ASSETS) / "project.json", assets / "project.json");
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

}  // namespace
}  // namespace pinfall
