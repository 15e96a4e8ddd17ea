/*
 * Checks when the API component lets a request reach an ad, when the caller's continuation runs,
 * and what the component does once at start-up. The ad tests use a fake mediation that records
 * calls, and end an interstitial by firing its callbacks by hand. The lifecycle tests cover the
 * single instance, the debug console and a marker that survives a restart through the save data.
 * The device report tests talk to a one-request local server; their endpoint must be configured
 * before the API is made, because the report goes out as it starts.
 */
#include "game/services/api.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/services/device_identity.h"
#include "engine/services/web_form_transport.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "tests/engine/services/one_shot_http_server.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

using namespace std::chrono_literals;
using test::FakeAdMediation;

// --- The interstitial gates ---

class ApiShowFull : public test::GameServicesTest {
 protected:
  // The fake is marked ready before the ads start and the API is made last, so a test's first
  // request finds a running ad manager with an ad to show.
  void SetUp() override {
    fake_ = &FakeAds();
    fake_->interstitialReady = true;
    StartedAds();
    api_ = &Make<API>("API");
  }
  // Counts the calls that reached the mediation; whether the ad is displayed or closed plays no
  // part.
  std::size_t Shown() const { return fake_->CallsOf("ShowInterstitial").size(); }
  FakeAdMediation* fake_ = nullptr;
  API* api_ = nullptr;
};

TEST_F(ApiShowFull, TheFirstRequestMayShowAndOneTenSecondsLaterGoesStraightOn) {
  int closed = 0;
  api_->PositionAdsViewFull = std::string(GameConfig::ADS_View_LevelCompleted);
  api_->ShowFull([&] { ++closed; });
  EXPECT_EQ(Shown(), 1u);
  EXPECT_EQ(closed, 0);  // the ad decides when
  fake_->interstitial.onDisplayed("2222222222222222", {});
  // Closing the ad is what releases the caller: closed was still 0 after the request and is 1 once
  // both callbacks have run.
  fake_->interstitial.onHidden("2222222222222222", {});
  EXPECT_EQ(closed, 1);

  StepSeconds(10);
  api_->ShowFull([&] { ++closed; });
  EXPECT_EQ(Shown(), 1u);
  // Too early for another ad, so the continuation ran at once and the count of shown ads stayed at
  // 1.
  EXPECT_EQ(closed, 2);

  // Now 10 + 10.1 = 20.1 s since the first request but only 10.1 s since the refused one. The
  // refused request did not start the wait again.
  StepSeconds(10.1);  // 20 s after the first request
  api_->ShowFull([&] { ++closed; });
  EXPECT_EQ(Shown(), 2u);
}

TEST_F(ApiShowFull, TheIntervalCountsFromTheRequestEvenWhenNoAdWasReady) {
  fake_->interstitialReady = false;
  int closed = 0;
  api_->ShowFull([&] { ++closed; });
  // With no ad ready there is nothing to wait for, so the continuation runs inside the call.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(fake_->CallsOf("ShowInterstitial").size(), 0u);
  fake_->interstitialReady = true;
  StepSeconds(5);
  api_->ShowFull([&] { ++closed; });
  EXPECT_EQ(closed, 2);
  // An ad was ready this time, so only the interval begun 5 s earlier by the unsuccessful request
  // can have held it back.
  EXPECT_EQ(Shown(), 0u);
}

TEST_F(ApiShowFull, AfterTheAdRemovalIsBoughtTheAdManagerIsNeverAsked) {
  // Analytics must be ready, or the check for no INTER_SHOW below would pass merely because early
  // events are dropped.
  ReadyAnalytics();
  SaveLoadData::Data.IsBoughtNoAds = true;
  int closed = 0;
  for (int i = 0; i < 3; ++i) {
    api_->ShowFull([&] { ++closed; });
    // Longer than the 20 s interval, so each request would be due for an ad and only the purchase
    // can be stopping it.
    StepSeconds(21);
  }
  EXPECT_EQ(closed, 3);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_TRUE(EventsNamed("INTER_SHOW").empty());
  api_->ShowBanner();
  EXPECT_EQ(fake_->CallsOf("ShowBanner").size(), 1u);  // only the start-up one
}

TEST_F(ApiShowFull, ShowVideoForwardsWithoutAGateAndNoAdsIapHidesTheBanner) {
  fake_->rewardedReady = true;
  // Buying the ad removal does not block rewarded videos, which the player asks for in return for
  // something.
  SaveLoadData::Data.IsBoughtNoAds = true;
  int rewarded = 0;
  api_->ShowVideo([&] { ++rewarded; }, "Panel Win");
  api_->ShowVideo([&] { ++rewarded; }, "Panel Win");
  // Two requests with no time between them both pay out. No callback is fired by hand here: the
  // fake grants the reward itself.
  EXPECT_EQ(rewarded, 2);
  EXPECT_EQ(fake_->CallsOf("ShowRewardedAd").size(), 2u);
  api_->NoAdsIAP();
  EXPECT_EQ(fake_->CallsOf("HideBanner").size(), 1u);
}

using ApiWithoutAds = test::GameServicesTest;

// No ads are started in this test. The game must still move on, so both continuations run, and the
// banner calls have only to return.
TEST_F(ApiWithoutAds, RequestsWithoutAnAdManagerStillRunTheirContinuations) {
  API& api = Make<API>("API");
  int ran = 0;
  api.ShowFull([&] { ++ran; });
  api.ShowVideo([&] { ++ran; }, "Panel Lose");
  api.ShowBanner();
  api.HideBanner();
  EXPECT_EQ(ran, 2);
}

// --- Creation and the first-start marker ---

using ApiLifecycle = test::GameServicesTest;

TEST_F(ApiLifecycle, ASecondApiDestroysItselfAndInstanceCreatesOneWhenMissing) {
  // Called for its effect, ahead of the static Instance(), which is given no world to work with.
  engine();
  API& first = API::Instance();
  EXPECT_EQ(first.gameObject().name(), "API");
  EXPECT_TRUE(world().IsPersistent(first.gameObject()));
  // The reference is dead after the Step below, which removes the copy, so it must not be used
  // from there on.
  API& second = Make<API>("API copy");
  Step();
  EXPECT_EQ(API::instance.Get(), &first);
  EXPECT_EQ(world().Find("API copy"), nullptr);
  (void)second;
}

TEST_F(ApiLifecycle, TheDebugConsoleIsHiddenWhenTheApiIsCreated) {
  pf::GameObject& console = world().CreateObject("DebugConsole");
  {
    // Holds back the component's creation code until the block ends, so that DebugConsole is
    // already assigned when that code hides it.
    pf::World::ConstructionScope scope(world());  // as the scene loader builds objects
    API& api = world().CreateObject("Services").AddComponent<API>();
    api.DebugConsole = &console;
  }
  // Checked without a Step: the console is hidden on creation, not in a later frame.
  EXPECT_FALSE(console.activeSelf());
}

TEST_F(ApiLifecycle, TheFirstStartOfAnInstallIsMarkedOnceAndLaterStartsAreNot) {
  {
    pf::LogCapture log;
    Make<API>("API");
    Step();
    EXPECT_EQ(log.Count("First Open App"), 0);  // one frame after the start
    Step();
    EXPECT_EQ(log.Count("First Open App"), 1);
    EXPECT_TRUE(SaveLoadData::Data.IsSecondTimesOpenApp);
  }
  Restart();
  // Reads the save data back after the restart, so the marker counts only if the first run really
  // stored it.
  SaveLoadData::LoadData();
  pf::LogCapture log;
  Make<API>("API");
  // One step more than the first run needed to write its line, so a marker that came late would
  // still be noticed.
  Step(3);
  EXPECT_EQ(log.Count("First Open App"), 0);
}

// --- The device report ---

class DeviceReportApi : public test::GameServicesTest {
 protected:
  void StartApi() {
    Make<API>("API");
    Step();
  }
  void Finish() {
    // A failed ASSERT here leaves only this helper, not the calling test. The Step after it lets
    // the finished request's outcome reach the API, which then logs it.
    ASSERT_TRUE(hub().web().WaitUntilIdle(10s));
    Step();
  }
};

TEST_F(DeviceReportApi, TheReportPostsThePackageAndTheInstallIdentifierInThatOrder) {
  // The server comes first because its port is part of the endpoint written to the config.
  pf::test::OneShotHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  WriteDataConfig(pf::Str(R"({"deviceReport": {"endpoint": "http://127.0.0.1:)", server.port(), R"(/device"}})"));
  pf::LogCapture log;
  StartApi();
  const std::string request = server.Request();
  Finish();
  const std::string id = engine().prefs().GetString(pf::DeviceIdentity::kPreferenceKey);
  // The identifier is created by the report and read back from the preferences. Checking its form
  // first keeps the comparisons below from passing or failing on an empty value.
  ASSERT_TRUE(pf::DeviceIdentity::IsWellFormed(id));
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(request.rfind("POST /device HTTP/1.1\r\n", 0), 0u);
  // The + 4 skips the blank line "\r\n\r\n" that ends the headers. The whole body is compared,
  // which fixes the order of the two fields as well as their values.
  EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4),
            "package=" + GameConfig::PackageIdentifier() + "&DeviceID=" + id);
  EXPECT_EQ(log.Count("Push Done"), 1);
  for (const pf::LogLine& line : log.lines()) EXPECT_EQ(line.message.find(id), std::string::npos) << line.message;
}

TEST_F(DeviceReportApi, WithNoEndpointNothingIsSentAndTheLogSaysSo) {
  pf::LogCapture log;
  StartApi();
  Finish();
  EXPECT_EQ(hub().web().requestsSent(), 0);
  EXPECT_TRUE(log.Contains("no device-report endpoint set"));
  // Without an endpoint the identifier is not even created, so the install stores nothing for a
  // report it never makes.
  EXPECT_FALSE(engine().prefs().HasKey(pf::DeviceIdentity::kPreferenceKey));
}

TEST_F(DeviceReportApi, APlainHttpEndpointOffThisMachineIsRefusedAndLogged) {
  WriteDataConfig(R"({"deviceReport": {"endpoint": "http://reports.example.com/device"}})");
  pf::LogCapture log;
  StartApi();
  Finish();
  EXPECT_EQ(hub().web().requestsSent(), 0);
  EXPECT_TRUE(log.Contains("request refused"));
  EXPECT_FALSE(log.Contains("Push Done"));
}

TEST_F(DeviceReportApi, AFailedReportIsLoggedWithItsErrorAndNotRetried) {
  pf::test::OneShotHttpServer server(
      "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  WriteDataConfig(pf::Str(R"({"deviceReport": {"endpoint": "http://127.0.0.1:)", server.port(), R"(/"}})"));
  pf::LogCapture log;
  StartApi();
  server.Request();
  Finish();
  EXPECT_TRUE(log.Contains("HTTP 503"));
  // Once per run: a new API in the same run (after the first is gone) sends nothing.
  world().Destroy(API::instance->gameObject());
  // Lets the destruction finish, so the next API is not taken for a second copy and removed.
  Step();
  StartApi();
  Finish();
  // Still 1 after two APIs, so the once-per-run mark outlives the component that set it, and a
  // failed attempt uses it up too.
  EXPECT_EQ(hub().web().requestsSent(), 1);
}

}  // namespace
}  // namespace pinfall
