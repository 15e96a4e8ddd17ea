/*
 * Runs the analytics manager against a local analytics service and compares what was recorded.
 * Events are read back in the order sent, with the start-up "login" at index 0, so a test's own
 * events begin at index 1. Tests about start-up create the manager and step time themselves, while
 * the rest call ReadyAnalytics to get past it. Config files, replacement services and log captures
 * are put in place before the manager starts, because start-up is when they take effect.
 */
#include "game/services/analytics_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/local_analytics.h"
#include "game/core/save_load_data.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

using pf::test::Params;

using AnalyticsManagerTest = test::GameServicesTest;

TEST_F(AnalyticsManagerTest, EventsBeforeTheServiceIsReadyAreDroppedAndAfterAreSentExactly) {
  AnalyticsManager& analytics = Make<AnalyticsManager>("AnalyticsManager");
  // A level won before the answer: nothing is sent, nothing is kept for later.
  SaveLoadData::Data.CurrentLevel = 3;
  analytics.Event_level_end(3, "True");
  analytics.VornEvent_Level_Complete(3);
  Step();  // started, checking
  // Same call again one step later, while the check is still running: having started is not
  // enough, only the answer opens the way.
  analytics.Event_level_end(3, "True");
  EXPECT_FALSE(analytics.analyticsInitialized);
  StepSeconds(0.3);
  EXPECT_TRUE(analytics.analyticsInitialized);
  // Neither early level_end nor the early LEVEL_COMPLETE turns up here, which they would if the
  // manager queued them until it was ready.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"login"}));

  analytics.Event_level_end(4, "False");
  analytics.VornEvent_Level_Complete(4);
  const auto events = Events();
  // Login plus the two calls above. This is an ASSERT because the lines below index up to
  // events[2].
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].event, "level_end");
  EXPECT_EQ(events[1].params, (Params{{"level", "4"}, {"success", "False"}}));
  EXPECT_EQ(events[2].event, "LEVEL_COMPLETE");
  EXPECT_EQ(events[2].params, (Params{{"level", "4"}}));
}

TEST_F(AnalyticsManagerTest, StartUpSwitchesCollectionOnSetsTheUserPropertyAndTheSessionTimeoutThenLogsIn) {
  // Must exist before ReadyAnalytics, since the lines it looks for are written during start-up.
  pf::LogCapture log;
  ReadyAnalytics();
  // The getters used below belong to the local service, not to the interface the hub hands out.
  // The cast is unchecked, so it holds only while the hub carries a LocalAnalytics.
  auto& service = static_cast<pf::LocalAnalytics&>(hub().analytics());
  EXPECT_TRUE(service.collectionEnabled());
  EXPECT_EQ(service.userProperty(pf::kAnalyticsUserPropertySignUpMethod), "Google");
  EXPECT_EQ(service.sessionTimeout(), 30 * 60);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"login"}));
  // The log is read a step later, which leaves a frame for the answer to the instance ID request
  // to be delivered.
  Step();
  for (const char* line :
       {"Enabling data collection.", "Set user properties.", "Logging a login event.", "App instance ID: (withheld)"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(AnalyticsManagerTest, TheInstanceIdRequestIsLoggedByHowItEndedAndTheIdNeverIs) {
  struct Case {
    const char* setting;
    const char* line;
  };
  for (const Case& c :
       {Case{"fetched", "App instance ID: (withheld)"}, Case{"canceled", "App instance ID fetch was canceled."},
        Case{"failed", "Encounted an error fetching app instance ID "}}) {
    Restart();
    // The setting is spliced into the JSON, so the first case parses {"analytics":
    // {"instanceIdResult": "fetched"}}.
    auto service = std::make_unique<pf::LocalAnalytics>(
        pf::ServiceConfig::Parse(pf::Str(R"({"analytics": {"instanceIdResult": ")", c.setting, "\"}}"), "t"),
        hub().queue(), hub().clock(), dataDir());
    std::string id;
    // The test asks for the ID itself to know which text must stay out of the log. It asks before
    // the move below, after which the pointer is empty, and the callback writes to id by
    // reference, so id has to outlive the Step.
    service->GetAnalyticsInstanceId([&](const pf::AnalyticsInstanceIdResult& r) { id = r.id; });
    hub().SetAnalytics(std::move(service));
    Step();
    // Capturing starts after the test's own request, so the lines examined come from the manager's
    // start-up.
    pf::LogCapture log;
    ReadyAnalytics();
    Step();
    EXPECT_TRUE(log.Contains(c.line)) << c.setting;
    // Searching for an empty string succeeds at position 0 of every message, so without this guard
    // a case that yields no ID would fail on the first logged line.
    if (!id.empty()) {
      for (const pf::LogLine& line : log.lines()) EXPECT_EQ(line.message.find(id), std::string::npos) << line.message;
    }
  }
}

TEST_F(AnalyticsManagerTest, AnUnavailableServiceIsLoggedAndStaysSilentForTheWholeRun) {
  WriteDataConfig(R"({"analytics": {"dependencyStatus": "UnavailableUpdateRequired"}})");
  pf::LogCapture log;
  AnalyticsManager& analytics = Make<AnalyticsManager>("AnalyticsManager");
  // A full minute, against the 0.3 seconds that suffice when the service is available, so a late
  // recovery would show.
  StepSeconds(60);
  EXPECT_FALSE(analytics.analyticsInitialized);
  EXPECT_EQ(analytics.dependencyStatus, pf::DependencyStatus::UnavailableUpdateRequired);
  EXPECT_TRUE(log.Contains("UnavailableUpdateRequired"));
  // Exactly one error for the whole minute: a manager that checked again and logged each failure
  // would raise the count.
  EXPECT_EQ(log.CountAtLeast(pf::LogLevel::Error), 1);
  analytics.Event_level_start(0);
  // Not even the login is recorded, so the event above was dropped like those sent before
  // readiness.
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(AnalyticsManagerTest, ASecondManagerDestroysItsObjectAndTheFirstStaysTheInstance) {
  AnalyticsManager& first = ReadyAnalytics();
  EXPECT_TRUE(world().IsPersistent(first.gameObject()));
  Make<AnalyticsManager>("AnalyticsManager copy");
  Step();
  // Compares addresses, so it proves that the first manager was kept and not replaced by an equal
  // one.
  EXPECT_EQ(AnalyticsManager::Instance.Get(), &first);
  EXPECT_EQ(world().Find("AnalyticsManager copy"), nullptr);
  world().Destroy(first.gameObject());
  Step();
  // Instance reads as null once the object is gone, rather than pointing at a destroyed component.
  EXPECT_EQ(AnalyticsManager::Instance.Get(), nullptr);
}

// The catalogue is what the analytics dashboards are built on: every name and parameter
// list is checked as it is sent.
TEST_F(AnalyticsManagerTest, EveryEventOfTheCatalogueHasItsNameAndParametersInOrder) {
  AnalyticsManager& a = ReadyAnalytics();
  pf::AdInfo info;
  info.revenue = 0.25;
  info.revenuePrecision = "estimated";
  info.networkName = "Net";
  // Shared by the four paid impression events, which differ in name only. Value, precision and
  // network come from info and the ad unit from the second argument; the test sets no currency,
  // yet "USD" is expected.
  const Params paid = {
      {"value", "0.25"}, {"currency", "USD"}, {"precision", "estimated"}, {"adunitid", "u1"}, {"network", "Net"}};
  struct Case {
    // Building the table sends nothing. The lambdas hold a and info by reference and run later, in
    // the loop over the cases.
    std::function<void()> send;
    const char* name;
    Params params;
  };
  // Row order is sending order, which ties row i to event i + 1. Names are matched to the letter,
  // including the space in "D0_ 3_Minutes". Some events carry their number in the name and have no
  // parameters: Event_Level_Up(11) gives "Level_Up_11" with an empty list.
  const std::vector<Case> cases = {
      {[&] { a.Event_Tuto_Completed(); }, "Tuto_Completed", {}},
      {[&] { a.Event_paid_ad_impression_video(info, "u1"); }, "paid_ad_impression_video", paid},
      {[&] { a.Event_paid_ad_impression_interstitial(info, "u1"); }, "paid_ad_impression_interstitial", paid},
      {[&] { a.Event_paid_ad_impression_banner(info, "u1"); }, "paid_ad_impression_banner", paid},
      {[&] { a.Event_paid_ad_impression_app_open(info, "u1"); }, "paid_ad_impression_app_open", paid},
      {[&] { a.Event_level_start(5); }, "level_start", {{"level", "5"}}},
      {[&] { a.Event_level_end(5, "Reward"); }, "level_end", {{"level", "5"}, {"success", "Reward"}}},
      {[&] { a.Event_iap_sdk(5, "$0.99", "USD"); },
       "iap_sdk",
       {{"level", "5"}, {"value", "$0.99"}, {"currency", "USD"}}},
      {[&] { a.Event_ad_revenue_sdk(5, "banner", 0.1, "USD"); },
       "ad_revenue_sdk",
       {{"level", "5"}, {"ad_format", "banner"}, {"value", "0.1"}, {"currency", "USD"}}},
      {[&] { a.Event_D0_Minutes(3); }, "D0_ 3_Minutes", {}},
      {[&] { a.Event_Level_Up(11); }, "Level_Up_11", {}},
      {[&] { a.Event_Banner(10); }, "Banner_10", {}},
      {[&] { a.Event_Rewarded(2); }, "Rewarded_2", {}},
      {[&] { a.Event_Interstitial(4); }, "Interstitial_4", {}},
      {[&] { a.VornEvent_Level_Start(5); }, "LEVEL_START", {{"level", "5"}}},
      {[&] { a.VornEvent_Level_Failed(5); }, "LEVEL_FAILED", {{"level", "5"}}},
      {[&] { a.VornEvent_Level_Complete(5); }, "LEVEL_COMPLETE", {{"level", "5"}}},
      {[&] { a.VornEvent_Level_Complete_Reward(5); }, "LEVEL_COMPLETE_REWARD", {{"level", "5"}}},
      {[&] { a.VornEvent_Ads_Banner_Click(5, "Level 5"); }, "ADS_BANNER_CLICK", {{"level", "5"}, {"scene", "Level 5"}}},
      {[&] { a.VornEvent_Inter_Request(); }, "INTER_REQUEST", {}},
      {[&] { a.VornEvent_Inter_Failed(); }, "INTER_FAILED", {}},
      {[&] { a.VornEvent_Inter_Show(5); }, "INTER_SHOW", {{"level", "5"}}},
      {[&] { a.VornEvent_Inter_Complete(5); }, "INTER_COMPLETE", {{"level", "5"}}},
      {[&] { a.VornEvent_Reward_Request(); }, "REWARD_REQUEST", {}},
      {[&] { a.VornEvent_Reward_Failed(); }, "REWARD_FAILED", {}},
      {[&] { a.VornEvent_Reward_Show(5); }, "REWARD_SHOW", {{"level", "5"}}},
      {[&] { a.VornEvent_Reward_Complete(5, "Panel Win"); },
       "REWARD_COMPLETE",
       {{"level", "5"}, {"scene", "Panel Win"}}},
      {[&] { a.VornEvent_AO_Request(); }, "OPEN_APP_REQUEST", {}},
      {[&] { a.VornEvent_AO_Show("LoadingGame"); }, "OPEN_APP_SHOW", {{"scene", "LoadingGame"}}},
      {[&] { a.VornEvent_AO_Failed("LoadingGame"); }, "OPEN_APP_FAILED", {{"scene", "LoadingGame"}}},
      {[&] { a.VornEvent_AO_Complete(); }, "OPEN_APP_COMPLETE", {}},
      {[&] { a.VornEvent_ClickSetting(5); }, "CLICK_SETTING", {{"level", "5"}}},
      {[&] { a.VornEvent_ClickReplay(); }, "CLICK_REPLAY", {}},
      {[&] { a.VornEvent_ClickRemoveAds(); }, "CLICK_REMOVE_ADS", {}},
      {[&] { a.VornEvent_RemoveAdsSuccess(); }, "REMOVE_ADS_SUCCESS", {}},
  };
  for (const Case& c : cases) c.send();
  const auto events = Events();
  // Stops before the loop when a call sent nothing or sent twice; otherwise the rows after it
  // would be compared with the wrong events.
  ASSERT_EQ(events.size(), cases.size() + 1);  // after the login
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(events[i + 1].event, cases[i].name);
    EXPECT_EQ(events[i + 1].params, cases[i].params) << cases[i].name;
  }
}

TEST(AnalyticsRevenueText, RevenuesAreTheShortestTextThatReadsBackTheSame) {
  EXPECT_EQ(AnalyticsManager::RevenueText(0.012), "0.012");
  // The sum is not the double closest to 0.3, so "0.3" would read back as a different number and
  // all 17 digits are needed.
  EXPECT_EQ(AnalyticsManager::RevenueText(0.1 + 0.2), "0.30000000000000004");
  // Whole amounts carry no decimal point or trailing zeros.
  EXPECT_EQ(AnalyticsManager::RevenueText(2), "2");
  EXPECT_EQ(AnalyticsManager::RevenueText(0), "0");
}

}  // namespace
}  // namespace pinfall
