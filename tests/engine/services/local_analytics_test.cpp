/*
 * Checks the local analytics service, which appends each event to a file as one line of JSON and
 * answers its asynchronous requests through the engine's queue. Logging takes effect at once, so
 * tests read the file right after LogEvent. The dependency check and the instance id request are
 * answered on a later frame, so those tests confirm silence first and then step. Configuration
 * text selects the answers.
 */
#include "engine/services/local_analytics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "tests/engine/services/services_test_support.h"

namespace pf {
namespace {

using test::Params;

class AnalyticsLocalService : public test::ServicesTest {
 protected:
  AnalyticsService& analytics() { return hub().analytics(); }
};

TEST_F(AnalyticsLocalService, EachEventIsOneJsonLineWithTimeNameAndOrderedParameters) {
  // Pins the wall clock so the whole line can be compared. The added 250 ms show up as ".250Z".
  wallClockNow_ = std::chrono::system_clock::from_time_t(1715951045) + std::chrono::milliseconds(250);
  analytics().LogEvent("level_end", {{"level", "4"}, {"success", "True"}});
  // The value is passed as a number, not text, and must still be a number when the file is read
  // back.
  analytics().LogEvent("ad_impression", {{"value", 0.125}, {"currency", "USD"}});
  analytics().LogEvent("login");

  std::ifstream in(dataDir() / LocalAnalytics::kFileName);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first,
            R"({"time":"2024-05-17T13:04:05.250Z","event":"level_end","params":[["level","4"],["success","True"]]})");
  const auto events = Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].params, (Params{{"value", 0.125}, {"currency", "USD"}}));
  EXPECT_EQ(events[2].event, "login");
  EXPECT_TRUE(events[2].params.empty());
}

TEST_F(AnalyticsLocalService, EventsLoggedWhileCollectionIsOffAreDropped) {
  // The switch applies when an event is logged; turning collection back on does not bring the
  // dropped one back.
  analytics().SetAnalyticsCollectionEnabled(false);
  analytics().LogEvent("dropped");
  analytics().SetAnalyticsCollectionEnabled(true);
  analytics().LogEvent("kept");
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"kept"}));
}

TEST_F(AnalyticsLocalService, TheDependencyCheckAnswersOnALaterFrameWithTheConfiguredStatus) {
  WriteDataConfig(R"({"analytics": {"dependencyStatus": "UnavailableMissing", "checkSeconds": 0.5}})");
  std::vector<DependencyStatus> answers;
  analytics().CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
  EXPECT_TRUE(answers.empty());
  // 0.45 s is short of the configured 0.5 s, and the next 0.1 s passes it.
  StepSeconds(0.45);
  EXPECT_TRUE(answers.empty());
  StepSeconds(0.1);
  EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing}));
}

TEST_F(AnalyticsLocalService, TheInstanceIdRequestEndsAsConfigured) {
  struct Case {
    const char* setting;
    AnalyticsInstanceIdResult::Outcome outcome;
  };
  for (const Case& c : {Case{"fetched", AnalyticsInstanceIdResult::Outcome::Fetched},
                        Case{"canceled", AnalyticsInstanceIdResult::Outcome::Canceled},
                        Case{"failed", AnalyticsInstanceIdResult::Outcome::Failed}}) {
    // Each case gets its own service, with text such as {"analytics": {"instanceIdResult":
    // "fetched"}}. It shares the hub's queue, so Step delivers its answer.
    LocalAnalytics service(ServiceConfig::Parse(Str(R"({"analytics": {"instanceIdResult": ")", c.setting, "\"}}"), "t"),
                           hub().queue(), hub().clock(), dataDir());
    std::vector<AnalyticsInstanceIdResult> results;
    service.GetAnalyticsInstanceId([&](const AnalyticsInstanceIdResult& r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << c.setting;
    Step();
    ASSERT_EQ(results.size(), 1u) << c.setting;
    EXPECT_EQ(results[0].outcome, c.outcome) << c.setting;
    // An id is present exactly when the outcome is Fetched.
    EXPECT_EQ(results[0].id.empty(), c.outcome != AnalyticsInstanceIdResult::Outcome::Fetched) << c.setting;
  }
}

}  // namespace
}  // namespace pf
