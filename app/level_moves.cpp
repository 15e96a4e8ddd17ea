/*
 * Builds, edits and prints the lists of replay steps that the level check plays, and reads the
 * rules a solution's header sets. The edits take a list and return a new one, so a recorded
 * solution can be varied many times without being changed. They tell control steps (taps and
 * drags) from the rest and match them by label. Durations go through one frame count, so lengths,
 * scaling and printed text agree. The printed text is both what a saved move list holds and what
 * the explorer keys its finished plays by.
 */
#include "app/level_moves.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <sstream>

namespace pinfall {
namespace {

using Json = nlohmann::json;

// Null for a key that is not a walking key; callers then fall back to the raw key name.
const char* MoveOfKey(const std::string& key) {
  if (key == "A") return "left";
  if (key == "D") return "right";
  return nullptr;
}

std::string KeyOfMove(const std::string& move) { return move == "left" ? "A" : "D"; }

Json PointJson(pf::Vec2 p) { return Json::array({static_cast<double>(p.x), static_cast<double>(p.y)}); }

// Whatever changes how a step plays has to show up here: the explorer takes two lists with equal
// text for the same play. Durations are written as resolved frames, so a wait given in seconds and
// one given in the equal number of frames print alike.
Json StepJson(const pf::ReplayStep& step) {
  Json j;
  switch (step.kind) {
    case pf::ReplayStepKind::Wait:
      j["step"] = "wait";
      j["frames"] = StepFrames(step);
      break;
    case pf::ReplayStepKind::Hold:
    case pf::ReplayStepKind::Release:
      j["step"] = step.kind == pf::ReplayStepKind::Hold ? "hold" : "release";
      if (const char* move = MoveOfKey(step.key)) j["move"] = move;
      else j["key"] = step.key;
      break;
    case pf::ReplayStepKind::Tap:
      j["step"] = "tap";
      if (step.space == pf::ReplaySpace::Object) j["object"] = step.object;
      else if (!step.points.empty())
        j[step.space == pf::ReplaySpace::Pixel ? "pixel" : "world"] = PointJson(step.points[0]);
      break;
    case pf::ReplayStepKind::Drag: {
      j["step"] = "drag";
      Json points = Json::array();
      for (pf::Vec2 p : step.points) points.push_back(PointJson(p));
      j["points"] = points;
      // World coordinates are left unmarked; only pixel drags name their space.
      if (step.space == pf::ReplaySpace::Pixel) j["space"] = "pixel";
      j["frames"] = StepFrames(step);
      break;
    }
  }
  return j;
}

// Small, fixed arithmetic on the generator's output, so a seed gives the same list with
// any standard library.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // From 0 to n - 1; n must be above zero, as it is the divisor.
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  // Keeps the top 53 of 64 bits, as many as a double holds exactly, so the result lies in [0, 1)
  // and never reaches 1.
  double Unit() { return static_cast<double>(engine_() >> 11) / static_cast<double>(1ULL << 53); }
  std::int64_t Frames(double minSeconds, double maxSeconds) {
    return static_cast<std::int64_t>(std::lround((minSeconds + (maxSeconds - minSeconds) * Unit()) * kMoveFps));
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace

// Looks no further than the first line that is neither blank nor a comment: the header stands
// there or the defaults hold. Mistakes inside a header are collected in `errors` rather than
// ending the read, so one pass reports several.
LevelRules ReadLevelRules(const std::string& text) {
  LevelRules rules;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#' || line.compare(first, 2, "//") == 0) continue;
    // Parsing without exceptions turns bad JSON into a value that is no object, so such a line
    // counts as "no header" and is not reported here.
    const Json entry = Json::parse(line, nullptr, false);
    if (!entry.is_object() || !entry.contains("level")) return rules;
    const Json& header = entry["level"];
    if (!header.is_object()) {
      rules.errors.push_back("the {\"level\": ...} header must hold an object");
      return rules;
    }
    for (auto it = header.begin(); it != header.end(); ++it) {
      if (it.key() == "timed") {
        if (it->is_boolean()) rules.timed = it->get<bool>();
        else rules.errors.push_back("\"timed\" must be true or false");
      } else if (it.key() == "orders") {
        if (it->is_string() && it->get<std::string>() == "any") {
          rules.anyOrder = true;
          continue;
        }
        // Once `ok` turns false it stays false, and later orders are skipped.
        // [["a","b"],["a",3],["b","a"]] keeps only the first order and adds a single error.
        bool ok = it->is_array();
        for (const Json& order : ok ? *it : Json::array()) {
          std::vector<std::string> labels;
          ok = ok && order.is_array();
          for (const Json& label : ok ? order : Json::array()) {
            ok = ok && label.is_string();
            if (ok) labels.push_back(label.get<std::string>());
          }
          if (ok) rules.orders.push_back(std::move(labels));
        }
        if (!ok) rules.errors.push_back("\"orders\" must be \"any\" or a list of orders, each a list of control names");
      } else {
        rules.errors.push_back("unknown key \"" + it.key() + "\" in the level header (expected orders, timed)");
      }
    }
    return rules;
  }
  return rules;
}

// A frame count of zero or more wins over seconds. Seconds are rounded up, less a hair for
// floating-point noise: 6.1 frames become 7, but 6.0000001 stay 6. Holds and releases take no time
// of their own, and a drag lasts at least one frame.
std::int64_t StepFrames(const pf::ReplayStep& step) {
  if (step.kind == pf::ReplayStepKind::Tap) return 2;
  if (step.kind != pf::ReplayStepKind::Wait && step.kind != pf::ReplayStepKind::Drag) return 0;
  const std::int64_t frames =
      step.frames >= 0 ? step.frames
                       : static_cast<std::int64_t>(std::ceil(static_cast<double>(step.seconds) * kMoveFps - 1e-6));
  return step.kind == pf::ReplayStepKind::Drag ? std::max<std::int64_t>(1, frames) : frames;
}

std::int64_t ListFrames(const MoveList& moves) {
  std::int64_t frames = 0;
  for (const pf::ReplayStep& step : moves) frames += StepFrames(step);
  return frames;
}

bool IsControlStep(const pf::ReplayStep& step) {
  return step.kind == pf::ReplayStepKind::Tap || step.kind == pf::ReplayStepKind::Drag;
}

// The name that header orders, `Remaining` and failure texts use for a control. Taps on the same
// object share a label; a step without an object is told apart by its line in the file.
std::string ControlLabel(const pf::ReplayStep& step) {
  if (step.space == pf::ReplaySpace::Object) return step.object;
  return (step.kind == pf::ReplayStepKind::Drag ? "drag on line " : "tap on line ") + std::to_string(step.line);
}

// The indices come in ascending order, which `Reordered` and `Together` rely on.
std::vector<std::size_t> ControlSteps(const MoveList& moves) {
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < moves.size(); ++i)
    if (IsControlStep(moves[i])) indices.push_back(i);
  return indices;
}

pf::ReplayStep Wait(std::int64_t frames) {
  pf::ReplayStep step;
  step.kind = pf::ReplayStepKind::Wait;
  step.frames = std::max<std::int64_t>(0, frames);
  return step;
}

pf::ReplayStep Hold(const std::string& move) {
  pf::ReplayStep step;
  step.kind = pf::ReplayStepKind::Hold;
  step.key = KeyOfMove(move);
  return step;
}

pf::ReplayStep Release(const std::string& move) {
  pf::ReplayStep step = Hold(move);
  step.kind = pf::ReplayStepKind::Release;
  return step;
}

pf::ReplayStep TapOn(const std::string& object) {
  pf::ReplayStep step;
  step.kind = pf::ReplayStepKind::Tap;
  step.space = pf::ReplaySpace::Object;
  step.object = object;
  return step;
}

pf::ReplayStep DragAlong(std::vector<pf::Vec2> points, std::int64_t frames) {
  pf::ReplayStep step;
  step.kind = pf::ReplayStepKind::Drag;
  step.space = pf::ReplaySpace::World;
  step.points = std::move(points);
  step.frames = std::max<std::int64_t>(1, frames);
  return step;
}

// Releases its key at the end, so moves appended after it do not start with that key still down.
MoveList Walk(const std::string& move, std::int64_t frames) { return {Hold(move), Wait(frames), Release(move)}; }

// The waits around the removed step stay, so the later steps move up only by that step's own
// frames. An index past the end leaves the list as it was.
MoveList Without(const MoveList& moves, std::size_t index) {
  MoveList out = moves;
  if (index < out.size()) out.erase(out.begin() + static_cast<std::ptrdiff_t>(index));
  return out;
}

// `order` counts control steps, not list positions, and its entries must be below their number.
// With [tap A, wait, tap B] the slots are 0 and 2, so order {1, 0} gives [tap B, wait, tap A].
// Reading from `moves` instead of `out` keeps a swap from copying a step already overwritten.
MoveList Reordered(const MoveList& moves, const std::vector<std::size_t>& order) {
  const std::vector<std::size_t> slots = ControlSteps(moves);
  MoveList out = moves;
  for (std::size_t i = 0; i < slots.size() && i < order.size(); ++i) out[slots[i]] = moves[slots[order[i]]];
  return out;
}

// Gathers the control steps at the place of the first, in their old order, and keeps the other
// steps: [wait 60, tap A, wait 30, tap B] becomes [wait 60, tap A, tap B, wait 30].
MoveList Together(const MoveList& moves) {
  const std::vector<std::size_t> slots = ControlSteps(moves);
  if (slots.empty()) return moves;
  MoveList out;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (i == slots.front()) {
      for (std::size_t s : slots) out.push_back(moves[s]);
    } else if (!IsControlStep(moves[i])) {
      out.push_back(moves[i]);
    }
  }
  return out;
}

MoveList Delayed(const MoveList& moves, std::int64_t frames) {
  MoveList out{Wait(frames)};
  out.insert(out.end(), moves.begin(), moves.end());
  return out;
}

MoveList ScaledWaits(const MoveList& moves, double factor) {
  MoveList out;
  int held = 0;
  for (const pf::ReplayStep& step : moves) {
    if (step.kind == pf::ReplayStepKind::Hold) ++held;
    // Stops at zero, so a release without a hold does not cancel out a later hold.
    if (step.kind == pf::ReplayStepKind::Release) held = std::max(0, held - 1);
    if (step.kind != pf::ReplayStepKind::Wait) {
      out.push_back(step);
      continue;
    }
    const std::int64_t frames = StepFrames(step);
    std::int64_t scaled = static_cast<std::int64_t>(std::lround(static_cast<double>(frames) * factor));
    if (held > 0) scaled = std::max(scaled, frames);
    out.push_back(Wait(scaled));
  }
  return out;
}

MoveList Work(const LevelControl& control) {
  if (!control.wheel) return {TapOn(control.name)};
  // A whole turn, clockwise, a little outside the hub so the press lands on the rim.
  constexpr float kRadius = 0.6f;
  std::vector<pf::Vec2> points;
  // Seventeen points, an eighth of pi apart, close the circle: from straight above the hub (i = 0)
  // through its right side (i = 4) back to the top (i = 16).
  for (int i = 0; i <= 16; ++i) {
    const float a = std::numbers::pi_v<float> / 2 - static_cast<float>(i) * std::numbers::pi_v<float> / 8;
    points.push_back({control.position.x + kRadius * std::cos(a), control.position.y + kRadius * std::sin(a)});
  }
  return {DragAlong(std::move(points), 60)};
}

MoveList Then(MoveList moves, const MoveList& more) {
  moves.insert(moves.end(), more.begin(), more.end());
  return moves;
}

// Each control step in `done` cancels one solution step with the same label, earliest first: after
// [tap A], the solution [tap A, tap B, tap A] leaves [tap B, tap A]. Holds and waits are kept.
// Steps labelled `again` are not counted as done, so the solution works that control anew.
MoveList Remaining(const MoveList& solution, const MoveList& done, const std::string& again) {
  std::vector<std::string> worked;
  for (const pf::ReplayStep& step : done)
    if (IsControlStep(step) && ControlLabel(step) != again) worked.push_back(ControlLabel(step));
  MoveList out;
  for (const pf::ReplayStep& step : solution) {
    if (IsControlStep(step)) {
      const auto it = std::find(worked.begin(), worked.end(), ControlLabel(step));
      if (it != worked.end()) {
        worked.erase(it);
        continue;
      }
    }
    out.push_back(step);
  }
  return out;
}

// The list depends only on the controls and the seed. Each draw moves the generator on, so adding,
// dropping or swapping one changes the lists that existing seeds give.
MoveList RandomMoves(const std::vector<LevelControl>& controls, std::uint64_t seed) {
  Dice dice(seed);
  MoveList moves;
  // Two to seven rounds, each with an even chance of a pause after it.
  const int count = 2 + dice.Below(6);
  for (int i = 0; i < count; ++i) {
    // Without controls only walks can come up, which also keeps the picks below from indexing an
    // empty list. With them, three rounds in ten walk, two wait, one drags and four work a
    // control.
    const int kind = dice.Below(controls.empty() ? 2 : 10);
    if (kind == 0 || kind == 1 || kind == 2) {
      const std::string move = dice.Below(2) == 0 ? "right" : "left";
      moves = Then(std::move(moves), Walk(move, dice.Frames(0.3, 4.0)));
    } else if (kind == 3 || kind == 4) {
      moves.push_back(Wait(dice.Frames(0.2, 3.0)));
    } else if (kind == 9) {
      // A drag across a control, the way a finger slides off a pin or pushes a lever.
      const LevelControl& c = controls[static_cast<std::size_t>(dice.Below(static_cast<int>(controls.size())))];
      const float angle = static_cast<float>(dice.Unit() * 2 * std::numbers::pi);
      // The drag ends 0.4 to 1.4 units from the control's centre.
      const float reach = 0.4f + static_cast<float>(dice.Unit());
      moves.push_back(
          DragAlong({c.position, {c.position.x + reach * std::cos(angle), c.position.y + reach * std::sin(angle)}},
                    dice.Frames(0.2, 0.8)));
    } else {
      const LevelControl& c = controls[static_cast<std::size_t>(dice.Below(static_cast<int>(controls.size())))];
      moves = Then(std::move(moves), Work(c));
    }
    if (dice.Below(2) == 0) moves.push_back(Wait(dice.Frames(0.1, 2.0)));
  }
  return moves;
}

// One JSON object per line, the form in which solutions are stored, so a saved failure can be
// replayed.
std::string FormatMoves(const MoveList& moves) {
  std::string text;
  for (const pf::ReplayStep& step : moves) text += StepJson(step).dump() + "\n";
  return text;
}

// Stays on one line with commas between steps, since the explorer puts it into failure texts.
std::string DescribeMoves(const MoveList& moves) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  bool first = true;
  for (const pf::ReplayStep& step : moves) {
    if (!first) out << ", ";
    first = false;
    switch (step.kind) {
      case pf::ReplayStepKind::Wait: out << "wait " << static_cast<double>(StepFrames(step)) / kMoveFps << " s"; break;
      case pf::ReplayStepKind::Hold:
        out << "hold " << (MoveOfKey(step.key) ? MoveOfKey(step.key) : step.key.c_str());
        break;
      case pf::ReplayStepKind::Release:
        out << "release " << (MoveOfKey(step.key) ? MoveOfKey(step.key) : step.key.c_str());
        break;
      case pf::ReplayStepKind::Tap: out << "tap " << ControlLabel(step); break;
      case pf::ReplayStepKind::Drag:
        out << "drag";
        if (!step.points.empty()) out << " from (" << step.points.front().x << ", " << step.points.front().y << ")";
        break;
    }
  }
  return out.str();
}

bool SaveMoves(const MoveList& moves, const std::filesystem::path& path) {
  std::error_code ec;
  // The error code is not checked: without its folder the file cannot be opened, and the stream's
  // state then makes the result false.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << FormatMoves(moves);
  return static_cast<bool>(out);
}

}  // namespace pinfall
