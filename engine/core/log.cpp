/*
 * Sends each log line to stderr, to an optional file and to the installed sinks, and ends the
 * process when an assertion fails. Writing and changing the settings go through one shared
 * LogState under its mutex, so lines from several threads do not mix. The file is rotated inside
 * Write, just before the line that would overfill it.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

#include "engine/core/assert.h"
#include "engine/core/file_rotation.h"

namespace pf {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  LogLevel stderrLevel = LogLevel::Info;
  std::ofstream file;
  std::string filePath;
  RotationLimit fileLimit{2 * 1024 * 1024, 2};
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
  }
  return "?";
}

std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  // UTC, to match the Z suffix below; gmtime_r fills our own tm, where gmtime would use a shared
  // one.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// Created owner-only before the stream opens it: the log may quote device facts. An empty
// answer means the file is open; otherwise it says why not.
std::string OpenOwnerOnly(std::ofstream& file, const std::string& path) {
  // O_APPEND without O_TRUNC keeps the lines of earlier runs.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  file.open(path, std::ios::app);
  return file.is_open() ? std::string() : std::string("it cannot be opened for writing");
}

}  // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
  LogState& s = State();
  const LogLine line{level, std::string(tag), std::string(message)};
  // Held until every sink has run, so a sink must not log from its own Write: that would lock the
  // same mutex twice.
  std::lock_guard lock(s.mutex);
  if (level >= s.stderrLevel) {
    std::cerr << "[" << LevelName(level) << "] " << line.tag << ": " << line.message << '\n';
  }
  if (s.file.is_open()) {
    std::string text = Str(Timestamp(), " [", LevelName(level), "] ", line.tag, ": ", line.message, "\n");
    if (RotateIfFull(s.filePath, text.size(), s.fileLimit)) {
      // The open stream still refers to the file that was moved or removed, so only a reopen
      // brings new lines back to filePath.
      s.file.close();
      OpenOwnerOnly(s.file, s.filePath);
    }
    s.file << text;
    // Flushed line by line, so what was logged just before an abort is not left in the stream's
    // buffer.
    s.file.flush();
  }
  for (LogSink* sink : s.sinks) sink->Write(line);
}

void Log::AddSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = level;
}

bool Log::SetFile(const std::string& path, RotationLimit limit) {
  // Carried out of the locked block, because Warning takes the same mutex through Write.
  std::string failure;
  {
    std::lock_guard lock(State().mutex);
    auto& file = State().file;
    if (file.is_open()) file.close();
    State().filePath = path;
    State().fileLimit = limit;
    if (path.empty()) return true;
    failure = OpenOwnerOnly(file, path);
  }
  // Said once, at the start, and only where it can still be seen.
  if (!failure.empty())
    Warning("Log", Str("cannot write the log file ", path, " (", failure, "); messages go to the terminal only"));
  return failure.empty();
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  // Counts lines, not occurrences: a message that holds the text twice adds 1.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.message.find(text) != std::string::npos; }));
}

int LogCapture::CountAtLeast(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level >= level; }));
}

namespace detail {
// Prints straight to stderr instead of through Log, so it works even while the log mutex is held.
void AssertFailed(const char* expr, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, expr, message);
  std::fflush(stderr);
  std::abort();
}
}  // namespace detail

}  // namespace pf
