// Move lists for the level check: a level's recorded solution and the variations the check
// plays of it (a control step left out, the control steps in another order or all at once,
// every wait longer or shorter, random moves), kept as replay steps so that any of them can
// be written to a file and replayed with `pinfall --try-level N --replay FILE`.
//
// A solution file may start with a header line that tells the check what else the level
// allows: {"level": {"orders": "any"}} (the controls may be worked in any order),
// {"level": {"orders": [["PinLava", "PinWater"]]}} (these orders may also win) and
// {"level": {"timed": true}} (the level is against the clock, so waiting must not win).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/replay_script.h"

namespace pinfall {

using MoveList = std::vector<pf::ReplayStep>;

/// What a solution's header allows; a file without one allows nothing extra.
struct LevelRules {
  bool anyOrder = false;
  /// Orders of the control steps (their labels, see ControlLabel) that may also win.
  std::vector<std::vector<std::string>> orders;
  bool timed = false;
  /// Problems with the header, one line each; the check fails the level on any.
  std::vector<std::string> errors;
};

/// Reads the header line of a solution's text (the first line that is not blank or a
/// comment), if it is one.
LevelRules ReadLevelRules(const std::string& text);

/// A control of a level: something the player touches, where it stood at the start.
struct LevelControl {
  std::string name;
  pf::Vec2 position;
  /// Turned by dragging round it rather than tapped.
  bool wheel = false;
};

/// Frames per second of the fixed step every move list is timed in.
inline constexpr int kMoveFps = 60;

/// A step's length in frames.
std::int64_t StepFrames(const pf::ReplayStep& step);
/// The length of a whole list in frames.
std::int64_t ListFrames(const MoveList& moves);

bool IsControlStep(const pf::ReplayStep& step);
/// How a control step is named in orders and messages: its object's name, or its line.
std::string ControlLabel(const pf::ReplayStep& step);
/// The indices of the control steps (taps and drags) of `moves`, in order.
std::vector<std::size_t> ControlSteps(const MoveList& moves);

pf::ReplayStep Wait(std::int64_t frames);
pf::ReplayStep Hold(const std::string& move);
pf::ReplayStep Release(const std::string& move);
pf::ReplayStep TapOn(const std::string& object);
pf::ReplayStep DragAlong(std::vector<pf::Vec2> points, std::int64_t frames);

/// Holding `move` ("left" or "right") for `frames`, then letting go.
MoveList Walk(const std::string& move, std::int64_t frames);
/// `moves` without step `index`.
MoveList Without(const MoveList& moves, std::size_t index);
/// `moves` with its control steps put in the order `order` (indices into ControlSteps).
MoveList Reordered(const MoveList& moves, const std::vector<std::size_t>& order);
/// `moves` with every control step worked at the first one's place, two frames apart.
MoveList Together(const MoveList& moves);
/// `moves` after `frames` of doing nothing.
MoveList Delayed(const MoveList& moves, std::int64_t frames);
/// `moves` with every wait scaled by `factor`; a wait while a move is held never gets
/// shorter, so the hero still walks all the way.
MoveList ScaledWaits(const MoveList& moves, double factor);
/// The working of `control` as one step: a tap, or a full turn dragged round a wheel.
MoveList Work(const LevelControl& control);
/// `moves` followed by `more`.
MoveList Then(MoveList moves, const MoveList& more);
/// The steps of `solution` left to do after `done`: its control steps whose label `done`
/// has not worked yet, with every wait and walk of the solution.
/// With `again` set, the control steps of that label are kept however often `done` has
/// worked them: a toggle flipped back to where it started has to be flipped again.
MoveList Remaining(const MoveList& solution, const MoveList& done, const std::string& again = {});

/// A random list of taps and drags on `controls`, walks and waits, the same for the same
/// `seed`.
MoveList RandomMoves(const std::vector<LevelControl>& controls, std::uint64_t seed);

/// The list as replay text, one step a line, readable by pf::ParseReplay.
std::string FormatMoves(const MoveList& moves);
/// A short one-line form for the check's output ("tap PinLava, wait 0.5 s, ...").
std::string DescribeMoves(const MoveList& moves);
/// Writes the list to `path`; false if it cannot.
bool SaveMoves(const MoveList& moves, const std::filesystem::path& path);

}  // namespace pinfall
