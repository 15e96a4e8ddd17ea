/*
 * Checks the conversions between time points and text, and the replaceable source behind the
 * clock. Stamps for files are in UTC, while the readable form is local time and has to survive a
 * round trip through its parser.
 */
#include "engine/services/wall_clock.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

TEST(ServicesWallClock, StampsAreIsoEightySixOhOneInUtcWithMilliseconds) {
  // The seconds stand for 2024-05-17 13:04:05 UTC. Adding 7 ms shows that the fraction is padded
  // to three digits: .007, not .7.
  const WallClock::TimePoint t = std::chrono::system_clock::from_time_t(1715951045) + std::chrono::milliseconds(7);
  EXPECT_EQ(WallClock::Iso8601Utc(t), "2024-05-17T13:04:05.007Z");
}

TEST(ServicesWallClock, LocalTextReadsBackToTheSameSecondAndDay) {
  // A leap day two seconds before midnight: a slip in the date or in the zone conversion would
  // change the day.
  const WallClock::TimePoint t = WallClock::FromLocal(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(WallClock::LocalText(t), "2024-02-29 23:59:58");
  const auto back = WallClock::ParseLocalText(WallClock::LocalText(t));
  ASSERT_TRUE(back.has_value());
  // The text has no fraction of a second; equality holds because FromLocal was given whole
  // seconds.
  EXPECT_EQ(*back, t);
  EXPECT_EQ(WallClock::LocalDayOfMonth(*back), 29);
}

TEST(ServicesWallClock, TextsOfAnyOtherFormAreNotDates) {
  // "2024-13-01" has the right shape but no such month, and the "extra" case begins with a valid
  // date, so both the ranges and the end of the text are checked.
  for (const char* text : {"", "yesterday", "2024-05-17", "2024/05/17 10:00:00", "2024-13-01 10:00:00",
                           "2024-05-17 10:00:00 extra", "5/17/2024 10:00:00 AM"})
    EXPECT_FALSE(WallClock::ParseLocalText(text).has_value()) << text;
}

TEST(ServicesWallClock, AnInstalledSourceReplacesTheSystemClock) {
  WallClock clock;
  const WallClock::TimePoint fixed = WallClock::FromLocal(2030, 1, 2);
  clock.SetSource([&] { return fixed; });
  EXPECT_EQ(clock.Now(), fixed);
  // A null source brings the system clock back.
  clock.SetSource(nullptr);
  EXPECT_NE(clock.Now(), fixed);
}

}  // namespace
}  // namespace pf
