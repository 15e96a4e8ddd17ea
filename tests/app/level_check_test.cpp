#include "app/level_check.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace pinfall {
namespace {

std::filesystem::path Solution(int level) {
  return pf::Paths::AssetsDir() / "solutions" / ("Level " + std::to_string(level) + ".jsonl");
}

class LevelCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    pf::Paths::SetAssetsDir(PINFALL_SOURCE_ASSETS);
  }
  void TearDown() override { pf::Log::SetStderrLevel(pf::LogLevel::Error); }
};

TEST_F(LevelCheckTest, TheSameSolutionAndSeedEndInTheSameState) {
  // Stop half-way, while the hero is still on the move, so the comparison is not just two
  // identical resting states.
  const LevelRunResult first = PlayLevel(3, Solution(3), 150);
  const LevelRunResult second = PlayLevel(3, Solution(3), 150);
  ASSERT_TRUE(first.reachedLevel);
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.heroX, second.heroX);  // bit for bit
  EXPECT_EQ(first.heroY, second.heroY);
  EXPECT_EQ(first.coins, second.coins);
}

TEST_F(LevelCheckTest, ASolutionWinsWhereDoingNothingDoesNot) {
  const LevelRunResult solved = PlayLevel(0, Solution(0), 60 * 30);
  const LevelRunResult idle = PlayLevel(0, std::nullopt, 60 * 8);
  EXPECT_TRUE(solved.won);
  EXPECT_FALSE(solved.lost);
  EXPECT_FALSE(idle.won);
  EXPECT_GT(solved.coins, idle.coins);  // the coins on the way were picked up
}

TEST_F(LevelCheckTest, ALevelWithoutASceneNeverStarts) {
  const LevelRunResult missing = PlayLevel(149, std::nullopt, 60);
  EXPECT_FALSE(missing.reachedLevel);
  EXPECT_FALSE(missing.won);
}

}  // namespace
}  // namespace pinfall
