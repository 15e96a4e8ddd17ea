/*
 * Plays levels without a window and reports how they went. PlayLevel loads a move list and leaves
 * the playing to PlayMoves; PlayShippedLevels calls it for each shipped level and its solution.
 * RunLevelCheck instead hands the whole list of levels to ExploreLevels and prints the reports it
 * returns. Both take their levels from LevelsIn, and both return the number that failed.
 */
#include "app/level_check.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/level_check_pool.h"
#include "app/level_explorer.h"
#include "app/level_runner.h"
#include "engine/core/log.h"
#include "engine/input/replay_script.h"
#include "engine/platform/paths.h"
#include "game/core/game_config.h"

namespace pinfall {
namespace {

// After the last input, time for the hero to arrive and the win to be fixed.
constexpr int kSettleFrames = 60 * 6;
// 7200 frames, two minutes at 60 frames a second.
constexpr int kSolutionBudgetFrames = 60 * 120;

// The whole file name must match, so "Level 12.json" gives 12 and "Level 12 old.json" is ignored.
// Six digits at most keep stoi within int, and sorting the numbers puts level 2 before level 10.
std::vector<int> LevelsIn(const std::filesystem::path& scenes) {
  std::vector<int> levels;
  const std::regex name(R"(Level (\d{1,6})\.json)");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(scenes, ec)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1].str()));
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

}  // namespace

LevelRunResult PlayLevel(int level, const std::optional<std::filesystem::path>& solution, int maxFrames,
                         const std::filesystem::path& screenshot, int shotAtFrame,
                         const std::filesystem::path& scenes) {
  pf::ReplayScript script;
  if (solution) {
    pf::ReplayLoadResult loaded = pf::LoadReplay(*solution);
    // An unreadable move list returns the default result, whose reachedLevel is false, so callers
    // see a level that was not played.
    if (!loaded.ok) {
      for (const auto& e : loaded.errors) pf::Log::Error("LevelCheck", e);
      return {};
    }
    script = std::move(loaded.script);
  }
  LevelFiles files;
  files.scenes = scenes;
  return PlayMoves(level, script, kSettleFrames, maxFrames, files, screenshot, shotAtFrame).result;
}

int PlayShippedLevels(std::ostream& out, const std::filesystem::path& folder) {
  int failures = 0;
  for (int level : LevelsIn(pf::Paths::AssetsDir() / "scenes")) {
    const std::string scene = GameConfig::LevelSceneName(level);
    const std::filesystem::path solution = pf::Paths::AssetsDir() / "solutions" / (scene + ".jsonl");
    const std::filesystem::path picture = folder / (scene + ".png");
    const LevelRunResult run = PlayLevel(level, solution, kSolutionBudgetFrames, picture, kShotOfTheLevelAtItsEnd);
    // A loss and a run out of time both count as failures.
    if (!run.won) ++failures;
    out << scene << ": "
        << (run.won    ? "won"
            : run.lost ? "lost"
                       : "not won")
        << " after " << run.frames / 60.0 << " s, " << run.coins << " coins; picture " << picture.string() << "\n";
  }
  return failures;
}

int RunLevelCheck(std::ostream& out, const LevelCheckOptions& options, std::optional<int> only) {
  // Random moves tap controls that are gone or switched off, which the replay logs; the
  // report says what matters.
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  LevelCheckOptions o = options;
  if (o.output.empty()) o.output = pf::Paths::DataDir() / "level-check";
  std::vector<int> levels = LevelsIn(o.scenes.empty() ? pf::Paths::AssetsDir() / "scenes" : o.scenes);
  // A level without a scene would leave the list empty and the check without failures; RunApp
  // refuses such a number beforehand.
  if (only) std::erase_if(levels, [&](int level) { return level != *only; });
  // hardware_concurrency may return 0 when the count is unknown, so at least one job is used.
  const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Move lists of an earlier check would be taken for this one's.
  std::error_code ec;
  // Clears only the levels about to be checked: checking level 3 alone keeps the lists saved for
  // level 4.
  for (int level : levels) std::filesystem::remove_all(o.output / GameConfig::LevelSceneName(level), ec);

  int failures = 0;
  for (const LevelReport& report : ExploreLevels(levels, jobs, o)) {
    // A level counts once, however many failures its report holds.
    if (!report.failures.empty()) ++failures;
    out << FormatLevelReport(report) << "\n";
  }
  out << levels.size() << " levels checked, " << failures << " failed";
  if (failures > 0) out << "; replay a move list with pinfall --try-level N --replay FILE";
  out << "\n";
  return failures;
}

// reachedLevel is tested first because the other fields mean nothing if the level never loaded.
// Frames are printed as seconds, so 90 frames read as 1.5 s.
void PrintLevelRun(std::ostream& out, int level, const LevelRunResult& run) {
  out << GameConfig::LevelSceneName(level) << ": "
      << (!run.reachedLevel ? "never loaded"
          : run.won         ? "won"
          : run.lost        ? (run.losePanelShown ? "lost (lose panel shown)" : "lost (no lose panel)")
                            : "neither won nor lost")
      << " after " << run.frames / 60.0 << " s; hero at (" << run.heroX << ", " << run.heroY << "), " << run.coins
      << " coins\n";
}

}  // namespace pinfall
