// ReplayScript: a recorded or written sequence of inputs, read from a JSON-lines file. It
// carries two kinds of lines, which may be mixed:
//   - raw inputs at a frame, as the recorder writes them (frames count from the first
//     frame of playback, positions are window pixels):
//       {"frame": 12, "type": "pointerDown", "x": 270, "y": 480}
//       {"frame": 30, "type": "keyDown", "key": "D"}
//   - steps, which run one after another from the first frame of playback (how level
//     solutions are written):
//       {"step": "wait", "seconds": 1.5}            or "frames": 90
//       {"step": "hold", "move": "right"}           or "key": "D"  (move: left = A, right = D)
//       {"step": "release", "move": "right"}
//       {"step": "tap", "object": "lever"}           or "world": [x, y], or "pixel": [x, y]
//       {"step": "drag", "points": [[0, 1], [2, 1]], "seconds": 0.5}   "space": "world" | "pixel"
// An optional first line {"replay": 1} names the format version; a level's solution may
// instead start with {"level": {...}}, what the level check allows (playing skips it). Blank lines and lines
// starting with # or // are skipped. Any other line that does not fit is an error naming
// the file and line; a script with errors is not played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/input_event.h"

namespace pf {

/// Longest wait, drag or raw-input frame a replay may name: an hour at 60 frames a
/// second, so a typing slip cannot make a replay run for ever.
inline constexpr std::int64_t kMaxReplayFrames = 60 * 60 * 60;
/// The same limit for durations given in seconds.
inline constexpr double kMaxReplaySeconds = 3600;
/// Largest replay file read, in bytes.
inline constexpr std::size_t kMaxReplayBytes = std::size_t{16} << 20;
/// Errors reported in full; the rest of a bad file is summed up as "... and N more".
inline constexpr int kMaxReplayErrors = 20;

/// One raw input and the playback frame it belongs to.
struct ReplayInput {
  std::int64_t frame = 0;
  InputEvent event;
  /// Line in the file (for messages at play time).
  int line = 0;
};

/// What a step does.
enum class ReplayStepKind : std::uint8_t {
  Wait,     ///< let `frames` (or `seconds`) pass
  Hold,     ///< press `key` and keep it down
  Release,  ///< let go of `key`
  Tap,      ///< press and release at one place (down this frame, up the next)
  Drag,     ///< press at the first point, move along the points, release at the last
};

/// Where a step's points are.
enum class ReplaySpace : std::uint8_t {
  World,   ///< world units, through the main camera at play time
  Pixel,   ///< window pixels, like raw inputs
  Object,  ///< the object named by `object`, found at play time
};

/// One step of a solution.
struct ReplayStep {
  ReplayStepKind kind = ReplayStepKind::Wait;
  int line = 0;
  /// Duration of a wait or a drag in frames; -1 when given in `seconds`.
  std::int64_t frames = 0;
  float seconds = 0;
  /// Hold and release.
  std::string key;
  /// Tap on an object: its id (or name path).
  std::string object;
  ReplaySpace space = ReplaySpace::World;
  /// Tap: one point; drag: two or more.
  std::vector<Vec2> points;
};

/// A whole replay, ready to play.
struct ReplayScript {
  std::vector<ReplayInput> inputs;  // in frame order
  std::vector<ReplayStep> steps;    // in file order
  /// The file name used in messages.
  std::string source;
};

/// The outcome of reading a replay. `errors` lists every problem, one line each.
struct [[nodiscard]] ReplayLoadResult {
  bool ok = false;
  ReplayScript script;
  std::vector<std::string> errors;
};

/// Reads a replay from text; `sourceName` prefixes the error messages.
ReplayLoadResult ParseReplay(std::string_view text, std::string_view sourceName = "replay");
/// Reads a replay file. A missing or unreadable file is an error like any other.
ReplayLoadResult LoadReplay(const std::filesystem::path& path);

/// One raw input as a replay line (no newline): what the recorder writes. Positions keep
/// their exact float values.
std::string FormatReplayLine(std::int64_t frame, const InputEvent& event);

}  // namespace pf
