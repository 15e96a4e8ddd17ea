/*
 * Reads replay text into a ReplayScript and writes single inputs back as replay lines. ParseReplay
 * walks the text line by line, parses each entry as JSON and passes it to ReadRaw or ReadStep,
 * while headers are checked on the spot. A LineReader wraps each entry, checks its values and
 * reports problems with source and line into one shared ErrorList. Reading goes on after a bad
 * line so that one run reports many problems, but a single error discards the whole script.
 */
#include "engine/input/replay_script.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_read.h"

namespace pf {
namespace {

using Json = nlohmann::json;

constexpr int kVersion = 1;

struct EventName {
  const char* name;
  InputEventType type;
};
// Used in both directions, by NameOf for writing and ReadRaw for reading, so written names are the
// ones understood again.
constexpr EventName kEventNames[] = {
    {"pointerDown", InputEventType::PointerDown},
    {"pointerMove", InputEventType::PointerMove},
    {"pointerUp", InputEventType::PointerUp},
    {"keyDown", InputEventType::KeyDown},
    {"keyUp", InputEventType::KeyUp},
};

const char* NameOf(InputEventType type) {
  for (const EventName& e : kEventNames)
    if (e.type == type) return e.name;
  return "?";
}

bool IsPointer(InputEventType t) {
  return t == InputEventType::PointerDown || t == InputEventType::PointerMove || t == InputEventType::PointerUp;
}

// The messages of a whole file: the first kMaxReplayErrors in full, the rest only
// counted, so a file of a million bad lines gives a readable report.
class ErrorList {
 public:
  explicit ErrorList(std::vector<std::string>& out) : out_(out) {}
  void Add(std::string message) {
    // Were the limit 20, a file with 25 problems would give 20 messages and then "... and 5 more"
    // from Finish.
    if (out_.size() < static_cast<std::size_t>(kMaxReplayErrors)) out_.push_back(std::move(message));
    else ++dropped_;
  }
  // Call once, after the last Add; its line may go one past the limit.
  void Finish() {
    if (dropped_ > 0) out_.push_back(Str("... and ", dropped_, " more"));
  }

 private:
  std::vector<std::string>& out_;
  std::int64_t dropped_ = 0;
};

// Collects the problems of one line; the first keeps the message short and exact.
class LineReader {
 public:
  // Keeps references and a view, so the entry, the source name and the error list must outlive the
  // reader.
  LineReader(const Json& object, std::string_view source, int line, ErrorList& errors)
      : object_(object), source_(source), line_(line), errors_(errors) {}

  // The failed mark is never cleared. Checks can therefore carry on to find more problems in the
  // line, and the readers test failed() before they store anything.
  void Fail(std::string_view message) {
    errors_.Add(Str(source_, ":", line_, ": ", message));
    failed_ = true;
  }
  bool failed() const { return failed_; }
  bool Has(const char* key) const { return object_.contains(key); }

  // Keys are checked so a misspelt "secnds" is reported instead of silently ignored.
  void AllowOnly(std::initializer_list<const char*> keys) {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) Fail(Str("unknown key \"", it.key(), "\""));
    }
  }

  bool Number(const char* key, double& out) {
    const Json& v = (*this)[key];
    // A missing key arrives here as null and is reported as not being a number.
    if (!v.is_number()) return Fail(Str("\"", key, "\" must be a number")), false;
    out = v.get<double>();
    if (!std::isfinite(out)) return Fail(Str("\"", key, "\" must be finite")), false;
    return true;
  }
  bool Float(const char* key, float& out) {
    double d = 0;
    if (!Number(key, d)) return false;
    // Bounds the value before it is narrowed: 1e300 is finite as a double but does not fit a
    // float.
    if (std::fabs(d) > 1e9) return Fail(Str("\"", key, "\" is out of range")), false;
    // The limit for durations is tied to the key name, so other numbers only meet the general
    // range.
    if (std::string_view(key) == "seconds" && d > kMaxReplaySeconds)
      return Fail(Str("\"seconds\" must be at most ", kMaxReplaySeconds)), false;
    out = static_cast<float>(d);
    return true;
  }
  bool Frames(const char* key, std::int64_t& out) {
    const Json& v = (*this)[key];
    // A value such as 2.0 is refused, because JSON reads it as a floating number. An unsigned
    // value too large for 64 signed bits turns negative in the conversion and is refused here too.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0)
      return Fail(Str("\"", key, "\" must be a whole number of frames, 0 or more")), false;
    if (v.get<std::int64_t>() > kMaxReplayFrames)
      return Fail(Str("\"", key, "\" must be at most ", kMaxReplayFrames, " (an hour at 60 frames a second)")), false;
    out = v.get<std::int64_t>();
    return true;
  }
  bool String(const char* key, std::string& out) {
    const Json& v = (*this)[key];
    if (!v.is_string() || v.get<std::string>().empty())
      return Fail(Str("\"", key, "\" must be a non-empty text")), false;
    out = v.get<std::string>();
    return true;
  }
  bool Point(const Json& v, const char* what, Vec2& out) {
    // The size is checked before the elements are touched, so a short array is reported and not
    // read past its end.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Fail(Str(what, " must be [x, y]")), false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9)
      return Fail(Str(what, " must hold finite numbers")), false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }
  /// The value under `key`, or null when it is missing.
  const Json& operator[](const char* key) const {
    // Static, because callers keep the returned reference. The lookup uses find, as indexing a
    // const JSON object needs the key to exist.
    static const Json kMissing;
    const auto it = object_.find(key);
    return it == object_.end() ? kMissing : *it;
  }

 private:
  const Json& object_;
  std::string_view source_;
  int line_;
  ErrorList& errors_;
  bool failed_ = false;
};

void ReadRaw(LineReader& r, int line, ReplayScript& script) {
  r.AllowOnly({"frame", "type", "x", "y", "key"});
  ReplayInput input;
  input.line = line;
  // A bad frame does not stop the reading, so a wrong type on the same line is reported as well.
  r.Frames("frame", input.frame);
  std::string type;
  if (!r.Has("type")) {
    r.Fail("a raw input needs \"type\" (pointerDown, pointerMove, pointerUp, keyDown or keyUp)");
    return;
  }
  if (!r.String("type", type)) return;
  bool known = false;
  for (const EventName& e : kEventNames)
    if (type == e.name) input.event.type = e.type, known = true;
  if (!known) {
    r.Fail(Str("unknown input type \"", type, "\" (expected pointerDown, pointerMove, pointerUp, keyDown or keyUp)"));
    return;
  }
  if (IsPointer(input.event.type)) {
    // A missing coordinate is an error and not a silent 0, which would be a valid place in the
    // window.
    if (!r.Has("x") || !r.Has("y")) return r.Fail(Str(type, " needs \"x\" and \"y\" (window pixels)"));
    if (r.Has("key")) return r.Fail(Str(type, " takes no \"key\""));
    r.Float("x", input.event.position.x);
    r.Float("y", input.event.position.y);
  } else {
    if (!r.Has("key")) return r.Fail(Str(type, " needs \"key\""));
    if (r.Has("x") || r.Has("y")) return r.Fail(Str(type, " takes no \"x\" or \"y\""));
    r.String("key", input.event.key);
  }
  if (r.failed()) return;
  // ReplayPlayer::Feed walks the inputs with one index and stops at the first that is not due, so
  // frames may repeat but not go back: 5, 5, 7 is accepted, and a following 6 is refused.
  if (!script.inputs.empty() && input.frame < script.inputs.back().frame)
    return r.Fail(Str("frame ", input.frame, " comes before the previous input's frame ", script.inputs.back().frame));
  script.inputs.push_back(std::move(input));
}

// A duration in "frames" or "seconds" (exactly one); `required` says whether one must be given.
void ReadDuration(LineReader& r, ReplayStep& step, bool required) {
  const bool f = r.Has("frames"), s = r.Has("seconds");
  if (f && s) return r.Fail("give \"frames\" or \"seconds\", not both");
  if (f) {
    r.Frames("frames", step.frames);
  } else if (s) {
    // Marks the frame count as unset so that the player works from seconds; for a drag it also
    // replaces the default of 30.
    step.frames = -1;
    if (r.Float("seconds", step.seconds) && step.seconds < 0) r.Fail("\"seconds\" must be 0 or more");
  } else if (required) {
    // ReadStep has already read "step" as text, so this conversion cannot throw.
    r.Fail(Str("\"", r["step"].get<std::string>(), "\" needs \"frames\" or \"seconds\""));
  }
}

void ReadKeyOrMove(LineReader& r, ReplayStep& step) {
  const bool k = r.Has("key"), m = r.Has("move");
  // Equal flags mean that both keys were given or neither was.
  if (k == m) return r.Fail("give \"key\" (a key name) or \"move\" (\"left\" or \"right\"), one of them");
  if (k) {
    r.String("key", step.key);
    return;
  }
  std::string move;
  if (!r.String("move", move)) return;
  // Moves are stored as plain keys, "A" for left and "D" for right, so the player needs no
  // separate case for them.
  if (move == "left") step.key = "A";
  else if (move == "right") step.key = "D";
  else r.Fail(Str("\"move\" must be \"left\" or \"right\", not \"", move, "\""));
}

// Builds the step locally and appends it only when the line had no error. Each kind lists its
// allowed keys first, so a key that belongs to another kind is reported.
void ReadStep(LineReader& r, int line, ReplayScript& script) {
  ReplayStep step;
  step.line = line;
  std::string kind;
  if (!r.String("step", kind)) return;
  if (kind == "wait") {
    r.AllowOnly({"step", "frames", "seconds"});
    step.kind = ReplayStepKind::Wait;
    ReadDuration(r, step, true);
  } else if (kind == "hold" || kind == "release") {
    r.AllowOnly({"step", "key", "move"});
    step.kind = kind == "hold" ? ReplayStepKind::Hold : ReplayStepKind::Release;
    ReadKeyOrMove(r, step);
  } else if (kind == "tap") {
    r.AllowOnly({"step", "object", "world", "pixel"});
    step.kind = ReplayStepKind::Tap;
    // Counts the places given, so none and several are caught by the same test.
    const int given = int{r.Has("object")} + int{r.Has("world")} + int{r.Has("pixel")};
    if (given != 1) {
      r.Fail("\"tap\" needs exactly one of \"object\" (an id), \"world\" [x, y] or \"pixel\" [x, y]");
    } else if (r.Has("object")) {
      step.space = ReplaySpace::Object;
      r.String("object", step.object);
    } else {
      step.space = r.Has("world") ? ReplaySpace::World : ReplaySpace::Pixel;
      Vec2 p;
      if (r.Point(r[r.Has("world") ? "world" : "pixel"], r.Has("world") ? "\"world\"" : "\"pixel\"", p))
        step.points.push_back(p);
    }
  } else if (kind == "drag") {
    r.AllowOnly({"step", "points", "space", "frames", "seconds"});
    step.kind = ReplayStepKind::Drag;
    // The default must be set before ReadDuration, which overwrites it only when the line gives a
    // duration.
    step.frames = 30;
    ReadDuration(r, step, false);
    if (r.Has("space")) {
      std::string space;
      if (r.String("space", space)) {
        if (space == "world") step.space = ReplaySpace::World;
        else if (space == "pixel") step.space = ReplaySpace::Pixel;
        else r.Fail(Str("\"space\" must be \"world\" or \"pixel\", not \"", space, "\""));
      }
    }
    // Without "points" this is the shared null value, which fails the array test below.
    const Json& points = r["points"];
    if (!points.is_array() || points.size() < 2) {
      r.Fail("\"drag\" needs \"points\": two or more [x, y]");
    } else {
      for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 p;
        // Each bad point is reported under its number counted from 1; the step is then dropped, so
        // the missing point never shifts the others in a stored drag.
        if (r.Point(points[i], Str("point ", i + 1).c_str(), p)) step.points.push_back(p);
      }
    }
  } else {
    return r.Fail(Str("unknown step \"", kind, "\" (expected wait, hold, release, tap or drag)"));
  }
  if (!r.failed()) script.steps.push_back(std::move(step));
}

}  // namespace

// An empty text, or one with only comments, gives a successful result with an empty script.
ReplayLoadResult ParseReplay(std::string_view text, std::string_view sourceName) {
  ReplayLoadResult result;
  result.script.source = std::string(sourceName);
  ErrorList errors(result.errors);
  int lineNumber = 0;
  bool sawEntry = false;
  std::size_t start = 0;
  // The <= lets a text ending in a newline reach one last empty line, where the end test stops the
  // loop. With a plain < an empty text would not enter it at all.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Blank lines and comments count for line numbers but not as entries, so they may stand above
    // the header.
    if (line.empty() || line.front() == '#' || line.starts_with("//")) {
      if (end == text.size()) break;
      continue;
    }

    // The false turns exceptions off: a malformed line comes back as a discarded value, to be
    // reported like other errors.
    const Json entry = Json::parse(line, nullptr, false);
    LineReader r(entry, sourceName, lineNumber, errors);
    if (entry.is_discarded()) {
      r.Fail("not valid JSON");
    } else if (!entry.is_object()) {
      r.Fail("each line must be a JSON object");
    } else if (entry.contains("replay")) {
      // The header is optional. Since the level header has the same rule, a file can hold one of
      // the two but not both.
      if (sawEntry) r.Fail("the {\"replay\": ...} header may only be the first line");
      r.AllowOnly({"replay", "frameTime", "seed", "note"});
      if (!entry["replay"].is_number_integer() || entry["replay"].get<std::int64_t>() != kVersion)
        r.Fail(Str("unsupported replay version ", entry["replay"].dump(), " (this game reads version ", kVersion, ")"));
    } else if (entry.contains("level")) {
      // What a level allows besides its solution, read by the level check; play skips it.
      if (sawEntry) r.Fail("the {\"level\": ...} header may only be the first line");
      r.AllowOnly({"level"});
      if (!entry["level"].is_object()) r.Fail("\"level\" must hold an object, such as {\"orders\": \"any\"}");
    } else if (entry.contains("step") && entry.contains("frame")) {
      r.Fail("a line is either a raw input (\"frame\") or a step (\"step\"), not both");
    } else if (entry.contains("step")) {
      ReadStep(r, lineNumber, result.script);
    } else if (entry.contains("frame")) {
      ReadRaw(r, lineNumber, result.script);
    } else {
      r.Fail("expected a raw input with \"frame\" or a step with \"step\"");
    }
    // Set even for a bad line, so a header after one is refused as well.
    sawEntry = true;
    if (end == text.size()) break;
  }
  errors.Finish();
  // Finish must run first, as it still adds to the list tested here.
  result.ok = result.errors.empty();
  // Drops everything read, the source name included, so a caller cannot play half a script.
  if (!result.ok) result.script = {};
  return result;
}

ReplayLoadResult LoadReplay(const std::filesystem::path& path) {
  // The size limit goes to the read itself, and a failed read becomes one error message in the
  // same form of result as a parse.
  FileReadResult read = ReadTextFile(path, kMaxReplayBytes);
  if (!read.ok()) {
    ReplayLoadResult result;
    result.errors.push_back(Str(path.string(), ": cannot open the replay file (", read.error, ")"));
    return result;
  }
  return ParseReplay(read.text, path.string());
}

// Writes only the keys ReadRaw accepts for the type: x and y for pointer inputs, key for the
// others. The caller adds the line break.
std::string FormatReplayLine(std::int64_t frame, const InputEvent& event) {
  Json j;
  j["frame"] = frame;
  j["type"] = NameOf(event.type);
  if (IsPointer(event.type)) {
    // Widened to double, a float prints in full and reads back to the same float.
    j["x"] = static_cast<double>(event.position.x);
    j["y"] = static_cast<double>(event.position.y);
  } else {
    j["key"] = event.key;
  }
  // The indent of -1 keeps the object on one line, as the format needs. Invalid UTF-8 in a key
  // name is replaced; the default handling would throw in the middle of a recording.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace pf
