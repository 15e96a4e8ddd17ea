#include "engine/core/log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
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
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
  LogState& s = State();
  const LogLine line{level, std::string(tag), std::string(message)};
  std::lock_guard lock(s.mutex);
  if (level >= s.stderrLevel) {
    std::cerr << "[" << LevelName(level) << "] " << line.tag << ": " << line.message << '\n';
  }
  if (s.file.is_open()) {
    std::string text = Str(Timestamp(), " [", LevelName(level), "] ", line.tag, ": ", line.message, "\n");
    if (RotateIfFull(s.filePath, text.size(), s.fileLimit)) {
      s.file.close();
      s.file.open(s.filePath, std::ios::app);
    }
    s.file << text;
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

void Log::SetFile(const std::string& path, RotationLimit limit) {
  std::lock_guard lock(State().mutex);
  auto& file = State().file;
  if (file.is_open()) file.close();
  State().filePath = path;
  State().fileLimit = limit;
  if (!path.empty()) file.open(path, std::ios::app);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.message.find(text) != std::string::npos;
  }));
}

int LogCapture::CountAtLeast(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level >= level; }));
}

namespace detail {
void AssertFailed(const char* expr, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, expr, message);
  std::fflush(stderr);
  std::abort();
}
}  // namespace detail

}  // namespace pf
