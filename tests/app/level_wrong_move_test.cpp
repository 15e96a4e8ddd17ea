// The obvious wrong moves of the pin levels: played like a solution, they must not win.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/level_check.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace pinfall {
namespace {

class LevelWrongMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    pf::Paths::SetAssetsDir(PINFALL_SOURCE_ASSETS);
  }
  void TearDown() override {
    pf::Log::SetStderrLevel(pf::LogLevel::Error);
    std::error_code ignored;
    for (const auto& path : written_) std::filesystem::remove(path, ignored);
  }

  // Writes a replay to a file of its own in the temp folder.
  std::filesystem::path Replay(const std::string& name, const std::string& lines) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::string(info->name()) + "_" + name + ".jsonl");
    std::ofstream(path) << lines;
    written_.push_back(path);
    return path;
  }

 private:
  std::vector<std::filesystem::path> written_;
};

TEST_F(LevelWrongMoveTest, Level5WalkingUnderTheFallingLavaKillsTheHero) {
  // Pull the pin and walk at once: the hero reaches the pit while the lava pours into it.
  const LevelRunResult run = PlayLevel(5,
                                       Replay("pull_and_walk",
                                              "{\"step\": \"wait\", \"seconds\": 0.5}\n"
                                              "{\"step\": \"tap\", \"object\": \"PinLava\"}\n"
                                              "{\"step\": \"hold\", \"move\": \"right\"}\n"
                                              "{\"step\": \"wait\", \"seconds\": 5.0}\n"),
                                       60 * 10);
  ASSERT_TRUE(run.reachedLevel);
  EXPECT_TRUE(run.lost);
  EXPECT_FALSE(run.won);
}

TEST_F(LevelWrongMoveTest, Level5WalkingWithoutPullingDoesNotWin) {
  // The pit is still water: the hero drops into it and cannot climb out to the chest.
  const LevelRunResult run = PlayLevel(5,
                                       Replay("walk",
                                              "{\"step\": \"wait\", \"seconds\": 0.5}\n"
                                              "{\"step\": \"hold\", \"move\": \"right\"}\n"
                                              "{\"step\": \"wait\", \"seconds\": 6.0}\n"),
                                       60 * 10);
  ASSERT_TRUE(run.reachedLevel);
  EXPECT_FALSE(run.won);
}

TEST_F(LevelWrongMoveTest, Level6WalkingWithoutPullingDoesNotWin) {
  // The hero stays shut in his pocket on the pin.
  const LevelRunResult run = PlayLevel(6,
                                       Replay("walk",
                                              "{\"step\": \"wait\", \"seconds\": 0.5}\n"
                                              "{\"step\": \"hold\", \"move\": \"left\"}\n"
                                              "{\"step\": \"wait\", \"seconds\": 6.0}\n"),
                                       60 * 10);
  ASSERT_TRUE(run.reachedLevel);
  EXPECT_FALSE(run.won);
  EXPECT_FALSE(run.lost);
}

}  // namespace
}  // namespace pinfall
