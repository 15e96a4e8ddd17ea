/*
 * Turns time points into UTC or local text and reads the local form back. Local and FromLocal make
 * the two crossings between time points and the process's time zone, and the local text and day
 * functions rely on them.
 */
#include "engine/services/wall_clock.h"

#include <cstdio>
#include <ctime>

namespace pf {
namespace {

std::tm Local(WallClock::TimePoint t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm out{};
  localtime_r(&seconds, &out);
  return out;
}

}  // namespace

std::string WallClock::Iso8601Utc(TimePoint t) {
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
  // Rounds towards the past, since plain division would turn -1 ms into second 0 and leave a
  // negative remainder. Here -1 gives (-1 - 999) / 1000 = -1, and millis becomes -1 + 1000 = 999.
  const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  const int millis = static_cast<int>(ms - static_cast<long long>(seconds) * 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return buffer;
}

std::string WallClock::LocalText(TimePoint t) {
  const std::tm local = Local(t);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return buffer;
}

std::optional<WallClock::TimePoint> WallClock::ParseLocalText(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  const std::string s(text);
  int y, mo, d, h, mi, se;
  char tail;
  // The trailing %c catches leftovers: a seventh conversion means that something followed the
  // seconds.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6) return std::nullopt;
  // sscanf accepts short numbers and extra blanks, so a one-digit month with two blanks before the
  // hour can still make 19 characters and six fields. Fixed separator positions refuse it.
  if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60 || h < 0 || mi < 0 || se < 0)
    return std::nullopt;
  return FromLocal(y, mo, d, h, mi, se);
}

int WallClock::LocalDayOfMonth(TimePoint t) { return Local(t).tm_mday; }

WallClock::TimePoint WallClock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 lets mktime work out whether summer time applies on that date; 0 would declare the fields
  // to be standard time.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace pf
