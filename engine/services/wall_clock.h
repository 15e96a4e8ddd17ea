// WallClock: the calendar time the services stamp and compare (analytics line times, the
// play-time day check). It reads the system clock unless a source is installed, which
// is how tests and replays get the same stamps every run. Frame-rate logic never uses
// it: intervals in the game are measured in engine time.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

/// A replaceable source of the current calendar time. Main thread only.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// The current time: the installed source's, or the system clock's.
  TimePoint Now() const { return source_ ? source_() : std::chrono::system_clock::now(); }
  /// Installs `source` (null restores the system clock).
  void SetSource(std::function<TimePoint()> source) { source_ = std::move(source); }

  /// ISO-8601 in UTC with milliseconds: "2024-05-17T13:04:05.123Z".
  static std::string Iso8601Utc(TimePoint t);
  /// Local date and time as stored in preferences: "2024-05-17 15:04:05".
  static std::string LocalText(TimePoint t);
  /// Reads LocalText's form back; nothing for any other text.
  static std::optional<TimePoint> ParseLocalText(std::string_view text);
  /// Day of the month (1..31) of `t` in local time.
  static int LocalDayOfMonth(TimePoint t);
  /// The local calendar time given by its fields (month 1..12), for tests and tools.
  static TimePoint FromLocal(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

 private:
  std::function<TimePoint()> source_;
};

}  // namespace pf
