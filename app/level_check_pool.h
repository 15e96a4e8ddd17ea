// LevelCheckPool: runs the level check's levels in worker processes. A level's game state
// lives in process-wide singletons, so workers are processes, not threads; each takes the
// next level from a shared queue as it comes free, so a long level does not hold back the
// short ones, and hands its report back through a file. The queue starts with the levels
// that hold the most fluid, the longest to play. A worker that dies is reported as
// its level's failure, never as a pass. The workers share one set of play slots, so the
// plays of the last levels left spread over every core.
#pragma once

#include <vector>

#include "app/level_explorer.h"

namespace pinfall {

/// Explores every level of `levels` on `jobs` workers (1: in this process), with at most
/// `jobs` plays at once in all, and returns the reports in the order of `levels`.
std::vector<LevelReport> ExploreLevels(const std::vector<int>& levels, int jobs, const LevelCheckOptions& options);

}  // namespace pinfall
