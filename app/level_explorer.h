// LevelExplorer: the rules the level check holds a level to, played out. Besides the two
// plain runs (the solution wins, doing nothing does not), it plays what a player might do
// instead and asks that the level stays a puzzle and stays fair:
//   - walking: holding right, or left, for 20 s does not win;
//   - every step counts: the solution without any one control step does not win;
//   - order: the control steps in any other order, or all within 0.1 s, do not win
//     (unless the solution's header allows other orders);
//   - patience: the solution started 5 s late, or with every wait 30 % longer or 20 %
//     shorter, still wins (unless the header says the level is timed);
//   - no soft-locks: every run above and a seeded set of random move lists ends won, lost
//     with the lose panel up, or where one more control or a walk still wins;
//   - luck: the share of the random move lists that win, a figure of how hard it is.
// Each broken rule comes with the move list that shows it, saved where --try-level reads it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/level_moves.h"
#include "app/level_runner.h"

namespace pinfall {

/// How the check is pointed and sized.
struct LevelCheckOptions {
  /// Level scenes and their solutions; empty means the assets' own folders.
  std::filesystem::path scenes;
  std::filesystem::path solutions;
  /// Where the move lists of failures are written (a folder per level).
  std::filesystem::path output;
  /// Worker processes, and plays at once across them; 0 means one per core.
  int jobs = 0;
  /// Random move lists per level, and the seed they start from.
  int randomRuns = 30;
  std::uint64_t seed = 1;
};

/// One broken rule and what shows it.
struct LevelFailure {
  std::string rule;             ///< "walk", "step", "order", "patience", "soft-lock", "solution", ...
  std::string what;             ///< what happened, in a few words
  std::filesystem::path moves;  ///< the saved move list; empty when none applies
};

/// What the check found on one level.
struct LevelReport {
  int level = 0;
  std::vector<LevelFailure> failures;
  int randomRuns = 0;
  int randomWins = 0;
  int runs = 0;  ///< plays in all, probes included
  double solutionSeconds = 0;
};

/// Plays every rule on `level` and returns what broke; as many plays at once as `slots`
/// allows (none given: slots of its own, PlaysAtOnce of them).
LevelReport ExploreLevel(int level, const LevelCheckOptions& options, PlaySlots* slots = nullptr);

/// The options' jobs, or one per core.
int PlaysAtOnce(const LevelCheckOptions& options);

/// The report as the check's one line (no newline).
std::string FormatLevelReport(const LevelReport& report);

}  // namespace pinfall
