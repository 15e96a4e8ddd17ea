// Log: the one log of the process. Every line has a level and a tag ("Save", "Scene",
// "Ads"...) and goes to every installed sink: stderr and <state dir>/<app>.log in the
// game, a LogCapture in tests. Game texts that the design fixes ("Awake EventDispatcher")
// are written as they stand, as the message.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/file_rotation.h"

namespace pf {

/// How serious a log line is. Lines below a sink's threshold are dropped; `Off` as a
/// threshold silences it (never use it as a line's level).
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// One line as the sinks receive it.
struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string tag;
  std::string message;
};

/// Receives every log line. Sinks are owned by whoever installed them and must be
/// removed before they are destroyed (LogCapture does this itself).
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

/// The process-wide log. All calls happen on the main thread, except `Write`, which is
/// also safe from worker threads (the network transport logs from one).
class Log {
 public:
  static void Write(LogLevel level, std::string_view tag, std::string_view message);
  static void Debug(std::string_view tag, std::string_view message) { Write(LogLevel::Debug, tag, message); }
  static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
  static void Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
  static void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }

  /// Adds a sink; it receives lines until removed.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  /// Writes lines at `level` and above to stderr (Info by default; tests raise it to Error
  /// so their output stays readable).
  static void SetStderrLevel(LogLevel level);
  /// Also appends every line to `path` (the game points it at <state dir>/<app>.log),
  /// rotating it at `limit`. An empty path closes the file. A file that cannot be opened
  /// is reported once (a warning on stderr and the sinks) and false is returned; logging
  /// goes on without it. The file is created readable by its owner only.
  static bool SetFile(const std::string& path, RotationLimit limit = {2 * 1024 * 1024, 2});
};

/// Collects log lines while it lives. For tests: assert on what was logged.
class LogCapture final : public LogSink {
 public:
  LogCapture() { Log::AddSink(this); }
  ~LogCapture() override { Log::RemoveSink(this); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogLine& line) override { lines_.push_back(line); }
  const std::vector<LogLine>& lines() const { return lines_; }
  /// True when some line's message contains `text`.
  bool Contains(std::string_view text) const;
  /// Number of lines whose message contains `text`.
  int Count(std::string_view text) const;
  /// Number of lines at `level` or above.
  int CountAtLeast(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

/// Concatenates its arguments with operator<< into one string: Str("level ", 3).
template <typename... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

}  // namespace pf
