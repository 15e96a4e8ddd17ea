/*
 * Drives the ads manager from its requests to what they leave behind: calls to the ad mediation,
 * analytics events, attribution tokens, preference counters and the game's time scale. Most tests
 * put in a fake mediation that records calls and whose callbacks they fire by hand; the
 * interstitial and banner-click tests use the local back end, where loading and showing take time.
 * Order matters in the set-up: the fake, the data config and analytics come before StartedAds,
 * because the manager makes its first calls and reports while starting.
 */
#include "game/services/ads_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/services/ad_presenter.h"
#include "engine/services/local_ad_mediation.h"
#include "game/core/save_load_data.h"
#include "tests/game/services/game_services_fixture.h"

namespace pinfall {
namespace {

using pf::test::Params;
using test::FakeAdMediation;

// One id per ad format, all different, so that a call or event for the wrong format fails its
// comparison. The tests do not hand these to the manager, which has to arrive at them through its
// own config.
constexpr const char* kReward = "1111111111111111";
constexpr const char* kInter = "2222222222222222";
constexpr const char* kBanner = "3333333333333333";
constexpr const char* kAppOpen = "4444444444444444";

// The network name and precision are fixed here and expected word for word by the paid impression
// tests. Revenue is 0 where a test is not about money.
pf::AdInfo Info(const char* unit, const char* format, double revenue) {
  pf::AdInfo info;
  info.adUnitIdentifier = unit;
  info.adFormat = format;
  info.networkName = "Some Network";
  info.revenue = revenue;
  info.revenuePrecision = "exact";
  return info;
}

using AdsManagerStart = test::GameServicesTest;

TEST_F(AdsManagerStart, StartUpSetsTheKeyInitialisesLoadsBothFormatsAndShowsTheBottomBanner) {
  FakeAdMediation& fake = FakeAds();
  AdsManager& ads = StartedAds();
  EXPECT_EQ(ads.IDReward, kReward);  // defaults from config.json
  EXPECT_EQ(ads.AppOpenAdUnitId, kAppOpen);
  EXPECT_EQ(fake.sdkKey.size(), 86u);
  // The whole sequence is compared, so an extra, missing or reordered call fails. It also shows
  // that no app-open ad is loaded at start-up, only the rewarded and the interstitial one.
  EXPECT_EQ(fake.CallNames(), (std::vector<std::string>{"InitializeSdk", "LoadRewardedAd", "LoadInterstitial",
                                                        "CreateBanner", "SetBannerWidth", "ShowBanner"}));
  EXPECT_EQ(fake.CallsOf("LoadRewardedAd")[0].adUnitId, kReward);
  EXPECT_EQ(fake.CallsOf("LoadInterstitial")[0].adUnitId, kInter);
  EXPECT_EQ(fake.CallsOf("ShowBanner")[0].adUnitId, kBanner);
  EXPECT_EQ(fake.bannerPosition, pf::BannerPosition::BottomCenter);
  EXPECT_EQ(fake.bannerWidth, 320);
  // The app-open callbacks wait for the SDK to report itself initialised.
  EXPECT_FALSE(fake.appOpen.onHidden);
  fake.sdkInitialized({});
  EXPECT_TRUE(fake.appOpen.onHidden && fake.appOpen.onRevenuePaid && fake.appOpen.onLoadFailed);
  EXPECT_EQ(AdsManager::Instance.Get(), &ads);
}

TEST_F(AdsManagerStart, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
  FakeAdMediation& fake = FakeAds();
  AdsManager& first = StartedAds();
  // Capturing starts once the first manager is up, so the message looked for below can only come
  // from the second.
  pf::LogCapture log;
  Make<AdsManager>("AdsManager again");
  Step(2);
  EXPECT_EQ(AdsManager::Instance.Get(), &first);
  // Still one call, so the second manager went away without initialising the SDK again.
  EXPECT_EQ(fake.CallsOf("InitializeSdk").size(), 1u);
  EXPECT_TRUE(log.Contains("second AdsManager"));
}

// --- Load retries ---

struct RetryCase {
  // One row per ad format, so that a single test body covers both. The two functions play the
  // network's answer by firing the fake's callbacks, and the member pointer picks the retry
  // counter that belongs to the format.
  const char* name;
  const char* loadCall;
  void (*fail)(FakeAdMediation&);
  void (*succeed)(FakeAdMediation&);
  std::int32_t AdsManager::*attempts;
  const char* failedEvent;
};

class AdsManagerRetry : public test::GameServicesTest, public ::testing::WithParamInterface<RetryCase> {};

// The wait doubles with each failure in a row and stops growing at the sixth: 2 to the power of
// the attempt, at most 64 s. The counter itself is not capped, so after seven failures it reads 7
// while the wait is still 64 s.
TEST_P(AdsManagerRetry, FailedLoadsAreRetriedAfterTwoFourEightSixteenThirtyTwoThenSixtyFourSecondsAndASuccessResets) {
  const RetryCase& c = GetParam();
  FakeAdMediation& fake = FakeAds();
  ReadyAnalytics();
  AdsManager& ads = StartedAds();
  const auto loads = [&] { return fake.CallsOf(c.loadCall); };
  // Fails the latest load and returns the seconds until the manager asks again.
  const auto failAndTimeRetry = [&]() -> double {
    const std::size_t before = loads().size();
    const double failedAt = engine().time().realtimeSinceStartup;
    c.fail(fake);
    // The limit is 70 s of frames at 60 a second, a little over the longest wait of 64 s, so a
    // retry that never comes ends in a failure and not in an endless loop.
    for (int frame = 0; frame < 70 * 60 && loads().size() == before; ++frame) Step();
    EXPECT_EQ(loads().size(), before + 1) << "no retry came";
    return loads().back().realTime - failedAt;
  };
  std::vector<double> delays;
  for (int i = 0; i < 7; ++i) delays.push_back(failAndTimeRetry());
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
  ASSERT_EQ(delays.size(), expected.size());
  // A retry can only go out on a frame, so it may come up to one frame late; the tolerance is a
  // frame and a half.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 1.5 / 60) << "retry " << i + 1;
  EXPECT_EQ(ads.*c.attempts, 7);
  EXPECT_EQ(EventsNamed(c.failedEvent).size(), 7u);

  // A success puts the counter back to 0, so the next failure waits 2 s again and not 64.
  c.succeed(fake);
  EXPECT_EQ(ads.*c.attempts, 0);
  EXPECT_NEAR(failAndTimeRetry(), 2, 1.5 / 60);
}

// The retries run on real time: the character store stops game time and still offers
// rewarded videos.
TEST_P(AdsManagerRetry, RetriesKeepComingWhileGameTimeStandsStill) {
  const RetryCase& c = GetParam();
  FakeAdMediation& fake = FakeAds();
  StartedAds();
  engine().time().timeScale = 0;
  c.fail(fake);
  // Just past the first wait of 2 s. The two loads expected are the one from start-up and its
  // retry; a wait counted in game time would never end here.
  StepSeconds(2.1);
  EXPECT_EQ(fake.CallsOf(c.loadCall).size(), 2u);
}

// The lambdas capture nothing, which lets them convert to the plain function pointers in
// RetryCase. The last argument names each test after its case, so those names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdsManagerRetry,
    ::testing::Values(RetryCase{"Interstitial", "LoadInterstitial",
                                [](FakeAdMediation& f) {
                                  f.interstitial.onLoadFailed(kInter, {204, "No fill"});
                                },
                                [](FakeAdMediation& f) { f.interstitial.onLoaded(kInter, Info(kInter, "INTER", 0)); },
                                &AdsManager::retryAttemptInter, "INTER_FAILED"},
                      RetryCase{"Rewarded", "LoadRewardedAd",
                                [](FakeAdMediation& f) {
                                  f.rewarded.onLoadFailed(kReward, {204, "No fill"});
                                },
                                [](FakeAdMediation& f) { f.rewarded.onLoaded(kReward, Info(kReward, "REWARDED", 0)); },
                                &AdsManager::retryAttemptReward, "REWARD_FAILED"}),
    [](const ::testing::TestParamInfo<RetryCase>& p) { return std::string(p.param.name); });

// --- Rewarded ---

using AdsManagerRewarded = test::GameServicesTest;

TEST_F(AdsManagerRewarded, TheFirstFiveShowsOfTheInstallSendRewardedNAndTheSixthNothing) {
  FakeAdMediation& fake = FakeAds();
  ReadyAnalytics();
  AdsManager& ads = StartedAds();
  fake.rewardedReady = true;
  int rewards = 0;
  // No callback is fired between the shows, so all six rewards have to come from the requests
  // themselves.
  for (int i = 0; i < 6; ++i) ads.ShowReward([&] { ++rewards; }, "Panel Win");
  EXPECT_EQ(rewards, 6);
  // The stored count goes on past five; only the numbered events stop there.
  EXPECT_EQ(engine().prefs().GetInt(AdsManager::kRewardKey), 6);
  std::vector<std::string> counted;
  // Searching backwards from position 0 can match only at the start, so this keeps the names that
  // begin with the prefix.
  for (const std::string& name : EventNames())
    if (name.rfind("Rewarded_", 0) == 0) counted.push_back(name);
  EXPECT_EQ(counted, (std::vector<std::string>{"Rewarded_1", "Rewarded_2", "Rewarded_3", "Rewarded_4", "Rewarded_5"}));
  EXPECT_EQ(fake.CallsOf("ShowRewardedAd").size(), 6u);
}

TEST_F(AdsManagerRewarded, TheRewardIsGrantedAtTheRequestAndReportedWithTheCallersScene) {
  FakeAdMediation& fake = FakeAds();
  ReadyAnalytics();
  AdsManager& ads = StartedAds();
  fake.rewardedReady = true;
  SaveLoadData::Data.CurrentLevel = 7;
  std::vector<std::string> order;
  // The action notes how many shows were asked for when it ran. Reading 1 proves that the ad was
  // requested first, and that the reward came inside the call, without waiting for the video to
  // end.
  ads.ShowReward(
      [&] { order.push_back("reward, shows so far: " + std::to_string(fake.CallsOf("ShowRewardedAd").size())); },
      "Character Store");
  EXPECT_EQ(order, (std::vector<std::string>{"reward, shows so far: 1"}));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"login", "REWARD_REQUEST", "INTER_REQUEST", "REWARD_SHOW",
                                                    "Rewarded_1", "REWARD_COMPLETE"}));
  EXPECT_EQ(EventsNamed("REWARD_SHOW")[0].params, (Params{{"level", "7"}}));
  // Both events carry the level, but only the completed one carries the scene text passed by the
  // caller.
  EXPECT_EQ(EventsNamed("REWARD_COMPLETE")[0].params, (Params{{"level", "7"}, {"scene", "Character Store"}}));
}

TEST_F(AdsManagerRewarded, WithNoVideoReadyTheFailureIsReportedAndTheActionStillRuns) {
  FakeAdMediation& fake = FakeAds();
  ReadyAnalytics();
  AdsManager& ads = StartedAds();
  int rewards = 0;
  ads.ShowReward([&] { ++rewards; }, "Panel Lose");
  ads.ShowReward(nullptr, "Panel Lose");  // no action is fine too
  // Only the first request had an action to run, yet both are reported as failures below.
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(fake.CallsOf("ShowRewardedAd").empty());
  EXPECT_EQ(EventsNamed("REWARD_FAILED").size(), 2u);
  EXPECT_TRUE(EventsNamed("REWARD_COMPLETE").empty());
  // The counter follows shows and not requests, so a request without a video does not use up one
  // of the five numbered events.
  EXPECT_EQ(engine().prefs().GetInt(AdsManager::kRewardKey), 0);
}

TEST_F(AdsManagerRewarded, AClosedOrFailedVideoIsReplacedByANewLoad) {
  FakeAdMediation& fake = FakeAds();
  StartedAds();
  fake.rewarded.onHidden(kReward, Info(kReward, "REWARDED", 0));
  fake.rewarded.onDisplayFailed(kReward, {-1, "x"}, Info(kReward, "REWARDED", 0));
  // One load from start-up, one after the close and one after the failed display. No time passes
  // in between, so a display failure is not put through the growing wait that a failed load gets.
  EXPECT_EQ(fake.CallsOf("LoadRewardedAd").size(), 3u);
}

// --- Interstitial, with the local back end: the ad closes itself after 3 s ---

class AdsManagerInterstitial : public test::GameServicesTest {
 protected:
  // No fake is put in here, so the local back end answers and a load needs time to finish. A test
  // that changes the data config must write it before calling this, because the manager starts
  // inside.
  AdsManager& ReadyInterstitial() {
    ReadyAnalytics();
    AdsManager& ads = StartedAds();
    StepSeconds(1.1);  // loads take 1 s in the test config
    EXPECT_TRUE(hub().ads().IsInterstitialReady(kInter));
    return ads;
  }
};

TEST_F(AdsManagerInterstitial, TimeStandsStillWhileTheAdShowsAndRunsAgainWhenItCloses) {
  AdsManager& ads = ReadyInterstitial();
  SaveLoadData::Data.CurrentLevel = 4;
  int done = 0, failed = 0;
  ads.ShowInter([&] { ++done; }, [&] { ++failed; });
  // Time stops within the call, before the ad has appeared; the continuation waits for the next
  // frame.
  EXPECT_EQ(timeScale(), 0);
  EXPECT_EQ(done, 0);  // runs when the ad is on screen
  Step();
  EXPECT_EQ(done, 1);
  // Together with the frame before, about 2.82 s have passed, short of the 3 s at which the ad
  // closes. The next 0.3 s reach about 3.12 s.
  StepSeconds(2.8);
  EXPECT_EQ(timeScale(), 0);
  StepSeconds(0.3);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(EventsNamed("INTER_SHOW")[0].params, (Params{{"level", "4"}}));
  EXPECT_EQ(EventsNamed("INTER_COMPLETE")[0].params, (Params{{"level", "4"}}));
  EXPECT_EQ(EventsNamed("paid_ad_impression_interstitial").size(), 1u);
  // Closed, so the next one is on its way.
  StepSeconds(1.1);
  EXPECT_TRUE(hub().ads().IsInterstitialReady(kInter));
}

TEST_F(AdsManagerInterstitial, AnAdThatFailsToDisplayRestoresTimeAndRunsTheContinuationOnce) {
  // Written before the manager starts. A probability of 1 makes every display fail, so the result
  // does not depend on chance.
  WriteDataConfig(R"({"ads": {"interstitial": {"displayFailureProbability": 1}}})");
  AdsManager& ads = ReadyInterstitial();
  std::vector<std::string> order;
  ads.ShowInter([&] { order.push_back("done"); }, [&] { order.push_back("failed"); });
  EXPECT_EQ(timeScale(), 0);
  Step();
  EXPECT_EQ(timeScale(), 1);
  // The failure callback comes first and the continuation still follows, so a caller can put what
  // must happen next in the first argument alone.
  EXPECT_EQ(order, (std::vector<std::string>{"failed", "done"}));
  // Far longer than an ad stays up, so a late close that ran either callback again would be caught
  // by the count.
  StepSeconds(10);
  EXPECT_EQ(order.size(), 2u);
  // Nothing was shown: it is not reported as a completed show.
  EXPECT_TRUE(EventsNamed("INTER_COMPLETE").empty());
  EXPECT_EQ(EventsNamed("INTER_FAILED").size(), 1u);
  StepSeconds(1.1);  // and a new ad is loaded
  EXPECT_TRUE(hub().ads().IsInterstitialReady(kInter));
}

TEST_F(AdsManagerInterstitial, WithNoAdReadyFailedRunsThenDoneAtOnceAndTimeKeepsRunning) {
  ReadyAnalytics();
  AdsManager& ads = StartedAds();  // nothing loaded yet
  std::vector<std::string> order;
  ads.ShowInter([&] { order.push_back("done"); }, [&] { order.push_back("failed"); });
  // Both callbacks have run by the time ShowInter returns, with no frame between, and time was not
  // left stopped.
  EXPECT_EQ(order, (std::vector<std::string>{"failed", "done"}));
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(EventsNamed("INTER_FAILED").size(), 1u);
  EXPECT_EQ(engine().prefs().GetInt(AdsManager::kInterKey), 0);
}

TEST_F(AdsManagerInterstitial, TheDeleteAdsPreferenceSkipsTheAdAndRunsOnlyDone) {
  AdsManager& ads = ReadyInterstitial();
  engine().prefs().SetInt(AdsManager::kDeleteAdsKey, 1);
  std::vector<std::string> order;
  ads.ShowInter([&] { order.push_back("done"); }, [&] { order.push_back("failed"); });
  // A skipped ad is not a failure: only the continuation runs, unlike the case with no ad ready.
  EXPECT_EQ(order, (std::vector<std::string>{"done"}));
  EXPECT_EQ(timeScale(), 1);
  // The loaded ad is not used up by the skipped show. INTER_SHOW is still sent once, so that event
  // cannot be read as a count of ads on screen.
  EXPECT_TRUE(hub().ads().IsInterstitialReady(kInter));
  EXPECT_EQ(EventsNamed("INTER_SHOW").size(), 1u);
}

TEST_F(AdsManagerInterstitial, TheFirstFiveShowsAreCountedToAnalyticsAndAttribution) {
  Attribution();
  AdsManager& ads = ReadyInterstitial();
  for (int i = 0; i < 6; ++i) {
    // Both callbacks may be null; the show is counted all the same.
    ads.ShowInter(nullptr, nullptr);
    // Each round needs the ad's 3 s on screen and then 1 s for the next load. Without the wait the
    // following call would find no ad ready and would not be counted.
    StepSeconds(3.2 + 1.1);  // shown, closed, the next one loaded
  }
  std::vector<std::string> counted;
  for (const std::string& name : EventNames())
    if (name.rfind("Interstitial_", 0) == 0) counted.push_back(name);
  EXPECT_EQ(counted, (std::vector<std::string>{"Interstitial_1", "Interstitial_2", "Interstitial_3", "Interstitial_4",
                                               "Interstitial_5"}));
  // Each of the first five shows has its own token, and the sixth adds neither a token nor an
  // event.
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"inte01", "inte02", "inte03", "inte04", "inte05"}));
}

// --- Banner ---

using AdsManagerBanner = test::GameServicesTest;

TEST_F(AdsManagerBanner, LoadsTwoFiveTenAndFifteenAreReportedAndOnlyTheFirstThreeToAttribution) {
  FakeAdMediation& fake = FakeAds();
  ReadyAnalytics();
  Attribution();
  StartedAds();
  // The fake does not answer loads by itself, so counting starts at the first call here and the
  // numbers in the event names match the rounds.
  for (int i = 0; i < 16; ++i) fake.banner.onLoaded(kBanner, Info(kBanner, "BANNER", 0));
  std::vector<std::string> counted;
  for (const std::string& name : EventNames())
    if (name.rfind("Banner_", 0) == 0) counted.push_back(name);
  EXPECT_EQ(counted, (std::vector<std::string>{"Banner_2", "Banner_5", "Banner_10", "Banner_15"}));
  // The fifteenth load has an event but no token, so the two lists end at different counts.
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"bann02", "bann05", "bann10"}));
  EXPECT_EQ(engine().prefs().GetInt(AdsManager::kBannerKey), 16);
}

TEST_F(AdsManagerBanner, TheCounterCarriesOverToTheNextRun) {
  FakeAdMediation& fake = FakeAds();
  StartedAds();
  fake.banner.onLoaded(kBanner, Info(kBanner, "BANNER", 0));
  // The first load was counted before the restart and the second after it. Banner_2 can only
  // appear if the count is read back from the preferences: 1 kept plus 1 new.
  Restart();
  FakeAdMediation& again = FakeAds();
  ReadyAnalytics();
  StartedAds();
  again.banner.onLoaded(kBanner, Info(kBanner, "BANNER", 0));
  EXPECT_EQ(EventsNamed("Banner_2").size(), 1u);
}

TEST_F(AdsManagerBanner, AClickIsReportedWithTheLevelAndTheActiveScene) {
  ReadyAnalytics();
  StartedAds();
  // The local back end needs its 1 s of loading before there is a banner to click.
  StepSeconds(1.1);
  SaveLoadData::Data.CurrentLevel = 12;
  // These casts are unchecked and hold only while the local back end with the headless presenter
  // is in place. Putting in the fake in this test would make the first one invalid.
  static_cast<pf::HeadlessAdPresenter&>(static_cast<pf::LocalAdMediation&>(hub().ads()).presenter()).ClickBanner();
  Step();
  const auto clicks = EventsNamed("ADS_BANNER_CLICK");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].params, (Params{{"level", "12"}, {"scene", world().activeScene().name()}}));
}

// --- Paid impressions ---

struct PaidCase {
  // One row per ad format. The unit is the manager's own id, expected in the paid event; the
  // format is the text the network reports, and the label is the manager's word for it, as with
  // APPOPEN and openapp.
  const char* name;
  void (*pay)(FakeAdMediation&, const pf::AdInfo&);
  const char* unit;
  const char* format;
  const char* event;
  const char* label;
};

class AdsManagerPaidImpression : public test::GameServicesTest, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(AdsManagerPaidImpression, ARevenueIsReportedPerFormatAndAsAnAdImpression) {
  const PaidCase& c = GetParam();
  FakeAdMediation& fake = FakeAds();
  ReadyAnalytics();
  StartedAds();
  // The app-open case needs this, because its revenue callback is not set until the SDK reports
  // itself initialised.
  fake.sdkInitialized({});
  SaveLoadData::Data.CurrentLevel = 9;
  // The network reports its own unit name; the event carries the manager's id for the format.
  c.pay(fake, Info("network-unit", c.format, 0.0125));
  const auto events = Events();
  // Stops the test before the subtractions below, which would wrap round to a huge index if fewer
  // than three events had been logged.
  ASSERT_GE(events.size(), 3u);
  // A payment adds three events, in this order, at the end of the log. Counting back from the end
  // leaves out those sent during start-up.
  const auto& paid = events[events.size() - 3];
  EXPECT_EQ(paid.event, c.event);
  EXPECT_EQ(paid.params, (Params{{"value", "0.0125"},
                                 {"currency", "USD"},
                                 {"precision", "exact"},
                                 {"adunitid", c.unit},
                                 {"network", "Some Network"}}));
  const auto& revenue = events[events.size() - 2];
  EXPECT_EQ(revenue.event, "ad_revenue_sdk");
  EXPECT_EQ(revenue.params, (Params{{"level", "9"}, {"ad_format", c.label}, {"value", "0.0125"}, {"currency", "USD"}}));
  const auto& impression = events.back();
  EXPECT_EQ(impression.event, "ad_impression");
  // Here the unit name is the network's own and the value is a number, while the two events before
  // it carry the value as text.
  EXPECT_EQ(impression.params, (Params{{"ad_platform", "Test Mediation"},
                                       {"ad_source", "Some Network"},
                                       {"ad_unit_name", "network-unit"},
                                       {"ad_format", c.format},
                                       {"value", 0.0125},
                                       {"currency", "USD"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AdsManagerPaidImpression,
    ::testing::Values(
        PaidCase{"Rewarded", [](FakeAdMediation& f, const pf::AdInfo& i) { f.rewarded.onRevenuePaid(kReward, i); },
                 kReward, "REWARDED", "paid_ad_impression_video", "rewarded"},
        PaidCase{"Interstitial",
                 [](FakeAdMediation& f, const pf::AdInfo& i) { f.interstitial.onRevenuePaid(kInter, i); }, kInter,
                 "INTER", "paid_ad_impression_interstitial", "inter"},
        PaidCase{"Banner", [](FakeAdMediation& f, const pf::AdInfo& i) { f.banner.onRevenuePaid(kBanner, i); }, kBanner,
                 "BANNER", "paid_ad_impression_banner", "banner"},
        PaidCase{"AppOpen", [](FakeAdMediation& f, const pf::AdInfo& i) { f.appOpen.onRevenuePaid(kAppOpen, i); },
                 kAppOpen, "APPOPEN", "paid_ad_impression_app_open", "openapp"}),
    [](const ::testing::TestParamInfo<PaidCase>& p) { return std::string(p.param.name); });

// A plain test on the parameterised fixture: it runs once and has no parameter, so GetParam must
// not be called in it.
TEST_F(AdsManagerPaidImpression, TheAdImpressionIsLoggedEvenWithoutAnAnalyticsManager) {
  FakeAdMediation& fake = FakeAds();
  StartedAds();
  fake.banner.onRevenuePaid(kBanner, Info(kBanner, "BANNER", 0.25));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_impression"}));
}

// --- App-open ---

using AdsManagerAppOpen = test::GameServicesTest;

TEST_F(AdsManagerAppOpen, ShowIfReadyShowsALoadedAdOrAsksForOneAndTheCloseLoadsTheNext) {
  FakeAdMediation& fake = FakeAds();
  ReadyAnalytics();
  AdsManager& ads = StartedAds();
  fake.sdkInitialized({});
  ads.ShowAdIfReady();
  EXPECT_EQ(fake.CallsOf("LoadAppOpenAd").size(), 1u);
  fake.appOpenReady = true;
  ads.ShowAdIfReady();
  EXPECT_EQ(fake.CallsOf("ShowAppOpenAd").size(), 1u);
  fake.appOpen.onHidden(kAppOpen, Info(kAppOpen, "APPOPEN", 0));
  EXPECT_EQ(fake.CallsOf("LoadAppOpenAd").size(), 2u);
  fake.appOpen.onLoadFailed(kAppOpen, {204, "No fill"});
  const std::string scene = world().activeScene().name();
  // Two OPEN_APP_SHOW events stand against one ad shown, and one OPEN_APP_REQUEST against two
  // loads, so neither event can be used to count ads or loads.
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{"login", "REWARD_REQUEST", "INTER_REQUEST", "OPEN_APP_REQUEST", "OPEN_APP_SHOW",
                                      "OPEN_APP_SHOW", "OPEN_APP_COMPLETE", "OPEN_APP_FAILED"}));
  EXPECT_EQ(EventsNamed("OPEN_APP_FAILED")[0].params, (Params{{"scene", scene}}));
}

// --- The setting that switches off the ads nobody asked for ---

using AdsManagerPassiveAdsOff = test::GameServicesTest;

TEST_F(AdsManagerPassiveAdsOff, NoBannerInterstitialOrAppOpenAdIsShownButRewardedOffersStay) {
  // Has to be written before the manager starts, since the banner would otherwise be shown during
  // start-up.
  WriteDataConfig(R"({"ads": {"bannerAndInterstitials": false}})");
  FakeAdMediation& fake = FakeAds();
  ReadyAnalytics();
  AdsManager& ads = StartedAds();
  fake.sdkInitialized({});
  EXPECT_TRUE(fake.CallsOf("ShowBanner").empty());
  // An explicit request is refused too, not just the banner shown at start-up.
  ads.BannerShow();
  EXPECT_TRUE(fake.CallsOf("ShowBanner").empty());

  // Both ads are made ready, so if nothing is shown the setting is the reason and not a missing
  // ad.
  fake.interstitialReady = true;
  fake.appOpenReady = true;
  std::vector<std::string> order;
  ads.ShowInter([&] { order.push_back("done"); }, [&] { order.push_back("failed"); });
  ads.ShowAdIfReady();
  EXPECT_EQ(order, (std::vector<std::string>{"done"})) << "the game goes on as if the ad had closed";
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(fake.CallsOf("ShowInterstitial").empty());
  EXPECT_TRUE(fake.CallsOf("ShowAppOpenAd").empty());

  fake.rewardedReady = true;
  int rewards = 0;
  ads.ShowReward([&] { ++rewards; }, "Panel Win");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(fake.CallsOf("ShowRewardedAd").size(), 1u);
}

}  // namespace
}  // namespace pinfall
