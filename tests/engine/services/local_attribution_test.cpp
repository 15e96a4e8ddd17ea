/*
 * Checks that each tracked attribution event becomes one JSON line holding the time and the token,
 * in the order the events were tracked.
 */
#include "engine/services/local_attribution.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/services/services_test_support.h"

namespace pf {
namespace {

using AttributionLocalService = test::ServicesTest;

TEST_F(AttributionLocalService, EachTrackedEventIsOneJsonLineWithTimeAndToken) {
  // A whole second, so the millisecond part is written out as ".000Z" rather than left off.
  wallClockNow_ = std::chrono::system_clock::from_time_t(1715951045);
  hub().attribution().TrackEvent(AttributionEvent("ab12cd"));
  hub().attribution().TrackEvent(AttributionEvent("zz9900"));
  std::ifstream in(dataDir() / LocalAttribution::kFileName);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, R"({"time":"2024-05-17T13:04:05.000Z","token":"ab12cd"})");
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"ab12cd", "zz9900"}));
}

}  // namespace
}  // namespace pf
