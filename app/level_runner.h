// LevelRunner: plays one move list on a level, headless, from a fresh install, and tells how
// it ended. It is what the level check and `pinfall --try-level` share, so a move list the
// check writes out plays the same way when a designer replays it. A run stops as soon as its
// outcome is fixed: the win, or the lose panel up after a death.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/level_check.h"
#include "app/level_check_slots.h"
#include "app/level_moves.h"

namespace pinfall {

/// Where a level's scene file is read from: the assets' scenes folder unless `scenes` is set.
struct LevelFiles {
  std::filesystem::path scenes;
};

/// A run's result and, when asked, the controls the level showed at its start.
struct LevelRun {
  LevelRunResult result;
  std::vector<LevelControl> controls;
};

/// Plays `moves` on `level`, then lets `settleFrames` pass for the outcome, never more than
/// `maxFrames` inside the level in all. With `screenshot` set, saves a picture as PlayLevel
/// does.
LevelRun PlayMoves(int level, const pf::ReplayScript& moves, int settleFrames, int maxFrames,
                   const LevelFiles& files = {}, const std::filesystem::path& screenshot = {}, int shotAtFrame = -1);

/// A level started once from a fresh install and held at its first frame, for playing many
/// move lists on it: each play runs in a forked copy of this process, so it begins in
/// exactly the state a fresh start reaches (what PlayMoves and --try-level play from) and
/// pays for the start-up only once. The check's workers are single-threaded, as fork needs.
class StartedLevel {
 public:
  /// One move list to play, as PlayMoves takes it.
  struct Request {
    const pf::ReplayScript* moves = nullptr;
    int settleFrames = 0;
    int maxFrames = 0;
  };
  /// How a play ended; `crashed` when its copy died.
  struct Outcome {
    LevelRunResult result;
    bool crashed = false;
  };

  StartedLevel(int level, const LevelFiles& files);
  ~StartedLevel();
  StartedLevel(const StartedLevel&) = delete;
  StartedLevel& operator=(const StartedLevel&) = delete;

  bool reached() const { return reached_; }
  /// The controls the level shows at its start.
  const std::vector<LevelControl>& controls() const { return controls_; }
  /// As PlayMoves; a play whose copy dies comes back with `crashed` set.
  LevelRunResult Play(const pf::ReplayScript& moves, int settleFrames, int maxFrames, bool& crashed);
  /// Plays every request, as many at once as `slots` has free (one at a time without
  /// slots), and returns their outcomes in the order of `plays`. Each play starts from the
  /// same held first frame, so the order they run in changes nothing.
  std::vector<Outcome> PlayAll(const std::vector<Request>& plays, PlaySlots* slots);

 private:
  struct State;
  std::unique_ptr<State> state_;
  bool reached_ = false;
  std::vector<LevelControl> controls_;
};

}  // namespace pinfall
