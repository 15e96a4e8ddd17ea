/*
 * Drives the local ad service through simulated time and compares the callbacks it makes with an
 * expected journal. RecordAll must run before the calls under test, because it registers the
 * recorders that fill journal_ and infos_. Loads, shows and banner taps only queue work: the
 * callbacks arrive during a later Step or StepSeconds, so tests check that the journal is still
 * empty right after a call. The steps are placed just before and just after a configured delay,
 * which pins its length without relying on an exact frame. A presenter stands for the screen and
 * tells the service when an ad is clicked or closed.
 */
#include "engine/services/local_ad_mediation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/services/services_test_support.h"

namespace pf {
namespace {

constexpr const char* kUnit = "abcdefabcdef0123";

// Records every callback of every format as "<format> <callback>".
class AdsLocalMediation : public test::ServicesTest {
 protected:
  // Calls go through the interface, as the game makes them.
  AdMediation& mediation() { return hub().ads(); }
  // The cast is unchecked, so it holds only while the hub contains a LocalAdMediation.
  LocalAdMediation& ads() { return static_cast<LocalAdMediation&>(hub().ads()); }
  // Also unchecked: once a test has installed another kind of presenter, as the ClickingPresenter
  // test does, this accessor must not be used.
  HeadlessAdPresenter& presenter() { return static_cast<HeadlessAdPresenter&>(ads().presenter()); }

  // The callbacks outlive this call, so they copy format instead of referring to it. The what
  // pointers can be kept as they are because they point to string literals. Only the callbacks
  // made by note add to infos_; failures and rewards write to the journal alone.
  FullScreenAdCallbacks Recorder(const std::string& format) {
    FullScreenAdCallbacks c;
    const auto note = [this, format](const char* what) {
      return [this, format, what](const std::string&, const AdInfo& info) {
        journal_.push_back(format + " " + what);
        infos_.push_back(info);
      };
    };
    c.onLoaded = note("loaded");
    c.onDisplayed = note("displayed");
    c.onClicked = note("clicked");
    c.onRevenuePaid = note("revenue");
    c.onHidden = note("hidden");
    c.onLoadFailed = [this, format](const std::string&, const AdError& e) {
      journal_.push_back(format + " load failed " + std::to_string(e.code));
    };
    c.onDisplayFailed = [this, format](const std::string&, const AdError& e, const AdInfo&) {
      journal_.push_back(format + " display failed " + std::to_string(e.code));
    };
    c.onReceivedReward = [this, format](const std::string&, const AdReward&, const AdInfo&) {
      journal_.push_back(format + " reward");
    };
    return c;
  }
  void RecordAll() {
    ads().SetRewardedCallbacks(Recorder("rewarded"));
    ads().SetInterstitialCallbacks(Recorder("inter"));
    ads().SetAppOpenCallbacks(Recorder("appopen"));
    BannerAdCallbacks b;
    const auto note = [this](const char* what) {
      return [this, what](const std::string&, const AdInfo& info) {
        journal_.push_back(std::string("banner ") + what);
        infos_.push_back(info);
      };
    };
    b.onLoaded = note("loaded");
    b.onClicked = note("clicked");
    b.onRevenuePaid = note("revenue");
    b.onExpanded = note("expanded");
    b.onCollapsed = note("collapsed");
    b.onLoadFailed = [this](const std::string&, const AdError&) { journal_.push_back("banner load failed"); };
    ads().SetBannerCallbacks(std::move(b));
  }

  std::vector<std::string> journal_;
  // Runs parallel to journal_ only as long as no failure or reward has been recorded, since those
  // add no AdInfo.
  std::vector<AdInfo> infos_;
};

TEST_F(AdsLocalMediation, ALoadCompletesAfterItsDelayAndNeverInsideTheCall) {
  RecordAll();
  ads().LoadInterstitial(kUnit);
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(ads().IsInterstitialReady(kUnit));
  // 0.95 s is just short of the load delay and the further 0.1 s passes it, so the delay lies
  // between 0.95 and 1.05 s.
  StepSeconds(0.95);
  EXPECT_TRUE(journal_.empty());
  StepSeconds(0.1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"inter loaded"}));
  EXPECT_TRUE(ads().IsInterstitialReady(kUnit));
  EXPECT_FALSE(ads().IsRewardedAdReady(kUnit));  // formats keep their own ads
  // A second request while one is ready changes nothing.
  ads().LoadInterstitial(kUnit);
  StepSeconds(2);
  EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(AdsLocalMediation, AShownFullScreenAdReportsDisplayRevenueRewardAndHiddenInOrder) {
  RecordAll();
  ads().LoadRewardedAd(kUnit);
  StepSeconds(1.1);
  journal_.clear();
  // Dropping the info from the load makes index 0 the displayed callback and index 1 the revenue
  // callback below.
  infos_.clear();
  mediation().ShowRewardedAd(kUnit);
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(ads().IsRewardedAdReady(kUnit));  // used up
  Step();
  EXPECT_EQ(journal_, (std::vector<std::string>{"rewarded displayed", "rewarded revenue"}));
  ASSERT_FALSE(infos_.empty());
  EXPECT_EQ(infos_[1].revenue, 0.125);
  EXPECT_EQ(infos_[1].revenuePrecision, "exact");
  EXPECT_EQ(infos_[1].networkName, "Test Network");
  EXPECT_EQ(infos_[1].adUnitIdentifier, kUnit);
  EXPECT_EQ(infos_[1].adFormat, "REWARDED");
  EXPECT_TRUE(ads().fullScreenShowing());
  StepSeconds(4.9);  // the test config shows rewarded ads for 5 s
  EXPECT_EQ(journal_.size(), 2u);
  // 4.9 + 0.2 = 5.1 s passes the 5 s display. The reward has to come before hidden, so a game that
  // resumes on hidden already knows about it.
  StepSeconds(0.2);
  EXPECT_EQ(journal_,
            (std::vector<std::string>{"rewarded displayed", "rewarded revenue", "rewarded reward", "rewarded hidden"}));
  EXPECT_FALSE(ads().fullScreenShowing());
}

TEST_F(AdsLocalMediation, ShowingWithoutAReadyAdFailsToDisplayOnALaterFrame) {
  RecordAll();
  mediation().ShowInterstitial(kUnit);
  EXPECT_TRUE(journal_.empty());
  Step();
  EXPECT_EQ(journal_,
            (std::vector<std::string>{"inter display failed " + std::to_string(LocalAdMediation::kNotReady)}));
}

TEST_F(AdsLocalMediation, ConfiguredFailuresFailEveryLoadOrDisplay) {
  // A probability of 1 fails every attempt, so the result does not depend on the seed. Each format
  // has its own settings: the rewarded ad fails to load while the interstitial loads and fails
  // only when shown.
  WriteDataConfig(R"({"ads": {"rewarded": {"loadFailureProbability": 1},
                              "interstitial": {"displayFailureProbability": 1}}})");
  RecordAll();
  ads().LoadRewardedAd(kUnit);
  ads().LoadInterstitial(kUnit);
  StepSeconds(1.1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"rewarded load failed " + std::to_string(LocalAdMediation::kNoFill),
                                                "inter loaded"}));
  journal_.clear();
  mediation().ShowInterstitial(kUnit);
  Step();
  EXPECT_EQ(journal_,
            (std::vector<std::string>{"inter display failed " + std::to_string(LocalAdMediation::kDisplayFailed)}));
  EXPECT_FALSE(ads().fullScreenShowing());
}

// Half of the loads fail; which ones follows the engine's seed, so a run replays.
TEST_F(AdsLocalMediation, ChanceFailuresFollowTheSeedAndReplay) {
  WriteDataConfig(R"({"ads": {"interstitial": {"loadFailureProbability": 0.5, "loadSeconds": 0}}})");
  // Registers the recorders on each run because the second one follows a Restart. Showing a ready
  // ad uses it up; otherwise the next load would change nothing and fewer than 16 loads would be
  // tried. The journal is returned as a copy, so the clear at the start of the second run leaves
  // the first result intact.
  const auto run = [this] {
    journal_.clear();
    RecordAll();
    for (int i = 0; i < 16; ++i) {
      ads().LoadInterstitial(kUnit);
      Step();
      if (ads().IsInterstitialReady(kUnit)) {
        mediation().ShowInterstitial(kUnit);
        StepSeconds(3.1);
      }
    }
    return journal_;
  };
  const std::vector<std::string> first = run();
  // Starting the engine again puts the random sequence back to its beginning; without this the
  // second run would continue the sequence and draw other failures.
  Restart();
  const std::vector<std::string> second = run();
  EXPECT_EQ(first, second);
  // Matches the recorder's text exactly, code included. The two checks below make sure that both
  // outcomes occurred, since a run where all loads failed or all succeeded would replay equally
  // well and prove nothing.
  const auto failures = std::count(first.begin(), first.end(), "inter load failed 204");
  EXPECT_GT(failures, 0);
  EXPECT_LT(failures, 16);
}

TEST_F(AdsLocalMediation, TheBannerPaysWhenShownAndRefreshesOnlyWhileShown) {
  RecordAll();
  ads().CreateBanner(kUnit, BannerPosition::BottomCenter);
  ads().SetBannerWidth(kUnit, 320);
  StepSeconds(1.1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"banner loaded"}));  // hidden: loaded but not paid
  EXPECT_FALSE(presenter().banner().visible);
  ads().ShowBanner(kUnit);
  Step();
  EXPECT_EQ(journal_, (std::vector<std::string>{"banner loaded", "banner revenue"}));
  EXPECT_TRUE(presenter().banner().visible);
  EXPECT_EQ(presenter().banner().width, 320);
  EXPECT_EQ(presenter().banner().position, BannerPosition::BottomCenter);
  StepSeconds(31.1);  // refresh period 30 s, then a 1 s load
  EXPECT_EQ(journal_, (std::vector<std::string>{"banner loaded", "banner revenue", "banner loaded", "banner revenue"}));

  ads().HideBanner(kUnit);
  EXPECT_FALSE(presenter().banner().visible);
  StepSeconds(120);
  // Four refresh periods pass while hidden and add neither a load nor revenue.
  EXPECT_EQ(journal_.size(), 4u);
  ads().ShowBanner(kUnit);  // the refresh that came while hidden starts now
  StepSeconds(1.1);
  // The overdue refresh adds two entries, so the four periods missed while hidden are not made up
  // one by one.
  EXPECT_EQ(journal_.size(), 6u);
}

TEST_F(AdsLocalMediation, ATapOnTheBannerReportsClickedExpandedAndCollapsed) {
  RecordAll();
  ads().CreateBanner(kUnit, BannerPosition::BottomCenter);
  // Leaves no entry behind; the journal is cleared further down only because the load and the
  // revenue come first.
  presenter().ClickBanner();  // not visible yet: nothing
  ads().ShowBanner(kUnit);
  StepSeconds(1.1);
  journal_.clear();
  presenter().ClickBanner();
  EXPECT_TRUE(journal_.empty());
  Step(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"banner clicked", "banner expanded", "banner collapsed"}));
}

TEST_F(AdsLocalMediation, TheSdkReportsItselfInitialisedOnceAfterItsDelay) {
  int initialised = 0;
  ads().SetSdkInitializedHandler([&](const AdSdkConfiguration&) { ++initialised; });
  LogCapture log;
  ads().SetSdkKey("");
  EXPECT_TRUE(log.Contains("no SDK key"));
  ads().InitializeSdk();
  // The repeated call must neither restart the delay nor cause a second report.
  ads().InitializeSdk();
  StepSeconds(0.45);
  EXPECT_EQ(initialised, 0);
  StepSeconds(0.1);
  EXPECT_EQ(initialised, 1);
  StepSeconds(5);
  EXPECT_EQ(initialised, 1);
}

// The window build's overlay closes when the player says; headless closes on its own.
class ClickingPresenter final : public AdPresenter {
 public:
  void PresentFullScreen(const FullScreenAdView& ad, FullScreenAdEvents events) override {
    shown.push_back(ad.format);
    pending = std::move(events);
  }
  void UpdateBanner(const BannerView&, std::function<void()>) override {}
  std::vector<std::string> shown;
  FullScreenAdEvents pending;
};

TEST_F(AdsLocalMediation, AWindowPresenterDecidesWhenTheAdIsClickedAndClosed) {
  RecordAll();
  auto presenterOwned = std::make_unique<ClickingPresenter>();
  // Taken before the move, because presenterOwned is empty afterwards. The object itself does not
  // move, so the reference lasts as long as the service keeps this presenter.
  ClickingPresenter& window = *presenterOwned;
  ads().SetPresenter(std::move(presenterOwned));
  ads().LoadAppOpenAd(kUnit);
  StepSeconds(1.1);
  mediation().ShowAppOpenAd(kUnit);
  Step();
  EXPECT_EQ(window.shown, (std::vector<std::string>{"APPOPEN"}));
  // Had the service closed the ad on its own timer, hidden would be wiped with the journal and the
  // closed() calls below would add nothing, which fails the last check.
  StepSeconds(60);  // nobody closes it
  journal_.clear();
  // These run the callbacks directly, with no Step in between, unlike taps on the headless banner.
  window.pending.clicked();
  window.pending.closed();
  window.pending.closed();  // a second close is ignored
  EXPECT_EQ(journal_, (std::vector<std::string>{"appopen clicked", "appopen hidden"}));
}

}  // namespace
}  // namespace pf
