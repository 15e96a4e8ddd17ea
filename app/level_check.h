// Level check: `pinfall --check-levels`. Plays every shipped level headless, from a fresh
// install each time: its recorded solution (assets/solutions/Level N.jsonl), which must win,
// and what a player might do instead (see level_explorer.h), on worker processes. One line
// per level with what broke and where the move list that shows it was saved.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace pinfall {

/// What one headless play of a level came to.
struct LevelRunResult {
  bool reachedLevel = false;    ///< the level's scene was loaded through the normal start-up
  bool won = false;             ///< the hero won the level
  bool lost = false;            ///< the hero died
  bool losePanelShown = false;  ///< the lose panel came up after the death
  int frames = 0;               ///< frames played inside the level
  /// Where the hero ended (world units) and the coins owned then: what a replay compares.
  float heroX = 0, heroY = 0;
  int coins = 0;
};

/// Plays level `level` from a fresh data folder: the loading scene, then the level as if
/// chosen in level select, then the replay at `solution` (none: no input) and a few
/// seconds for the outcome; at most `maxFrames` frames inside the level. With `screenshot`
/// set, a frame is drawn and saved there as a PNG: the one `shotAtFrame` frames into the
/// level when that is set (a picture mid-flow), else the end with what the outcome opened.
/// With `scenes` set, level scenes found there are played instead of the assets' own.
LevelRunResult PlayLevel(int level, const std::optional<std::filesystem::path>& solution, int maxFrames,
                         const std::filesystem::path& screenshot = {}, int shotAtFrame = -1,
                         const std::filesystem::path& scenes = {});

/// `shotAtFrame` for a picture of the end with the popups the outcome opened put away: the
/// level itself at its win (or loss), not the panel over it.
inline constexpr int kShotOfTheLevelAtItsEnd = -2;

/// The headless showcase (`pinfall` without a display): plays every shipped level's
/// solution in turn, prints how each went and saves a picture of each level at its end,
/// without the panel over it, as `<folder>/Level N.png`. Returns the number of levels whose solution did not win.
int PlayShippedLevels(std::ostream& out, const std::filesystem::path& folder);

struct LevelCheckOptions;

/// Checks every level scene in the options' scenes folder (or only level `only`); prints
/// one line each and a summary. Returns the number of failing levels.
int RunLevelCheck(std::ostream& out, const LevelCheckOptions& options, std::optional<int> only = std::nullopt);

/// One line telling how a play of `level` went (`pinfall --try-level`).
void PrintLevelRun(std::ostream& out, int level, const LevelRunResult& run);

}  // namespace pinfall
