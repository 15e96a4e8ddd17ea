/*
 * Tests the presenter that shows ads in the game's own window, through what the player sees and
 * taps. Present and ShowBanner hand a view and callbacks to the presenter, the overlay draws them
 * and takes the taps, and counters record which callbacks ran. Timing is driven by stepping frames
 * at 60 to the second, so waits are written as exact frame counts. A second fixture installs the
 * same presenter in the local mediation and checks the order of the mediation's own callbacks.
 */
#include "engine/services/window_ad_presenter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/local_ad_mediation.h"
#include "engine/services/window_service_overlay.h"
#include "tests/engine/services/services_test_support.h"
#include "tests/engine/services/window_overlay_fixture.h"

namespace pf::test {
namespace {

class WindowAdPresenterTest : public WindowOverlayTest {
 protected:
  void Present(const char* format, double seconds) {
    FullScreenAdView view;
    view.format = format;
    view.adUnitId = "unit";
    view.networkName = "Test Network";
    view.showSeconds = seconds;
    FullScreenAdEvents events;
    events.clicked = [this] { ++clicks_; };
    events.closed = [this] { ++closes_; };
    presenter_.PresentFullScreen(view, std::move(events));
  }
  // The rectangles are read from the overlay at each call, so the tests keep working if the layout
  // moves.
  Vec2 Close() const { return overlay_->closeButtonRect().center(); }
  Vec2 Body() const { return overlay_->adCardRect().center(); }

  // Hiding is an update as well: the same view is sent with visible false.
  void ShowBanner(bool visible, BannerPosition position = BannerPosition::BottomCenter) {
    BannerView view;
    view.adUnitId = "banner";
    view.position = position;
    view.visible = visible;
    presenter_.UpdateBanner(view, [this] { ++bannerClicks_; });
  }

  // Initialising this member calls engine() while the fixture is being constructed, before SetUp
  // and the test body.
  WindowAdPresenter presenter_{engine()};
  int clicks_ = 0;
  int closes_ = 0;
  int bannerClicks_ = 0;
};

// --- The full-screen ad ---

struct CountdownCase {
  const char* name;
  const char* format;
  double showSeconds;
};

class WindowAdCountdown : public WindowAdPresenterTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(WindowAdCountdown, TheCloseButtonWorksOnlyAfterShowSecondsOfRealTimeEvenWhenTheGameClockStands) {
  const CountdownCase& c = GetParam();
  // Stops game time, so the countdown can finish only if it runs on real time.
  engine().time().timeScale = 0;
  Present(c.format, c.showSeconds);
  // Adding 0.5 rounds to the nearest frame instead of cutting off: 5 s is 300 frames, 3 s is 180
  // and 0 s is 0.
  const int frames = static_cast<int>(c.showSeconds * 60 + 0.5);
  // With no wait there is no early moment to test, and frames - 2 would be negative.
  if (frames > 1) {
    // For 5 s this steps 298 frames. The tap below uses the 299th and the single Step after this
    // block the 300th, which ends the countdown.
    Step(frames - 2);
    EXPECT_GT(overlay_->secondsBeforeClose(), 0);
    Tap(Close());  // the last frame of the countdown: still too early
    EXPECT_EQ(closes_, 0);
    EXPECT_EQ(clicks_, 0) << "an early tap where the close button will be is not an ad click";
    EXPECT_TRUE(overlay_->fullScreenShown());
  }
  Step();
  EXPECT_EQ(overlay_->secondsBeforeClose(), 0);
  Tap(Close());
  EXPECT_EQ(closes_, 1);
  EXPECT_FALSE(overlay_->fullScreenShown());
  // Tapping the same spot again and waiting another 60 frames would expose a second closed report.
  Tap(Close());
  Step(60);
  EXPECT_EQ(closes_, 1) << "closed is reported exactly once";
  EXPECT_EQ(clicks_, 0);
}

INSTANTIATE_TEST_SUITE_P(WindowAdFormats, WindowAdCountdown,
                         ::testing::Values(CountdownCase{"rewarded", "REWARDED", 5},
                                           CountdownCase{"interstitial", "INTER", 3},
                                           CountdownCase{"app_open", "APPOPEN", 2},
                                           CountdownCase{"no_wait", "INTER", 0}),
                         CaseName{});

TEST_F(WindowAdPresenterTest, ATapOnTheAdBeforeTheCountdownEndsClicksAndLeavesItUp) {
  Present("REWARDED", 5);
  Step(30);
  Tap(Body());
  // A spot near the window's left edge counts as a click too, not just the middle of the card.
  Tap({10, 320});
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(closes_, 0);
  EXPECT_TRUE(overlay_->fullScreenShown());
}

TEST_F(WindowAdPresenterTest, APressOnTheAdReleasedOnTheCloseButtonDoesNothing) {
  Present("INTER", 0);
  Step();
  // All three events are handled in one frame. The close button is already active, so this shows
  // that a release counts for it only if the press began there.
  input_->Push({InputEventType::PointerDown, Body(), {}});
  input_->Push({InputEventType::PointerMove, Close(), {}});
  input_->Push({InputEventType::PointerUp, Close(), {}});
  Step();
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(closes_, 0);
}

TEST_F(WindowAdPresenterTest, NoTapReachesTheInterfaceBeneathWhileTheAdIsUpAndTapsDoAgainAfter) {
  Tap(Body());
  ASSERT_EQ(ClicksBeneath(), 1) << "the fixture's canvas takes taps";
  Present("INTER", 1);
  Tap(Body());
  Tap(Close());
  // One second is 60 frames; the extra one makes sure the countdown is over.
  Step(61);
  Tap(Close());
  // Still 1 from the tap before the ad: neither the early taps nor the one that closed the ad fell
  // through to the canvas.
  EXPECT_EQ(ClicksBeneath(), 1);
  EXPECT_EQ(closes_, 1);
  Tap(Body());
  EXPECT_EQ(ClicksBeneath(), 2);
}

TEST_F(WindowAdPresenterTest, AnAdShownOverAnotherClosesTheFirstOnce) {
  Present("INTER", 3);
  Present("REWARDED", 3);
  // The first ad is closed inside the second call, with no frame between, so whoever showed it is
  // not left waiting.
  EXPECT_EQ(closes_, 1);
  EXPECT_TRUE(overlay_->fullScreenShown());
  // Three seconds are 180 frames, plus one. The second ad runs its own countdown and reports its
  // own close, which makes 2.
  Step(181);
  Tap(Close());
  EXPECT_EQ(closes_, 2);
}

TEST_F(WindowAdPresenterTest, TheAdCoversTheWindowInItsDarkColour) {
  // Checking the camera colour first proves that the later change comes from the ad.
  EXPECT_TRUE(Near(PixelAt(4, 320), Color::FromRgb(kCameraRgb)));
  Present("INTER", 3);
  EXPECT_TRUE(Near(PixelAt(4, 320), Color::FromRgb(WindowServiceOverlay::kAdBackdropRgb)));
  EXPECT_TRUE(Near(PixelAt(4, 636), Color::FromRgb(WindowServiceOverlay::kAdBackdropRgb)));
}

TEST_F(WindowAdPresenterTest, TheCountdownNamesTheFormatAndTheWholeSecondsLeft) {
  Present("REWARDED", 4);
  render_->Render();
  const std::string text = render_->drawList().text();
  EXPECT_NE(text.find("Rewarded video"), std::string::npos);
  EXPECT_NE(text.find("Test Network"), std::string::npos);
  EXPECT_NE(text.find("Reward in 4"), std::string::npos);
  // After 61 frames about 2.98 s of the 4 are left and the text says 3, so the seconds are rounded
  // up.
  Step(61);
  render_->Render();
  EXPECT_NE(render_->drawList().text().find("Reward in 3"), std::string::npos);

  // Together with the 61 frames before, this is 261, past the 240 of the 4 s countdown, so the tap
  // can close the ad.
  Step(200);
  Tap(Close());
  Present("INTER", 2);
  render_->Render();
  EXPECT_NE(render_->drawList().text().find("Advertisement"), std::string::npos);
  EXPECT_NE(render_->drawList().text().find("Ad closes in 2"), std::string::npos);
  Step(121);
  render_->Render();
  // The search is case-sensitive, so the "closes" in the countdown text cannot satisfy it.
  EXPECT_NE(render_->drawList().text().find("Close"), std::string::npos);
  EXPECT_EQ(render_->drawList().text().find("Ad closes in"), std::string::npos);
}

using WindowAdPresenterAlone = TestEngine;

TEST_F(WindowAdPresenterAlone, WithoutTheOverlayAnAdClosesAtOnceAndTheBannerIsIgnored) {
  WindowAdPresenter alone(engine());
  int closes = 0;
  FullScreenAdEvents events;
  events.closed = [&closes] { ++closes; };
  alone.PresentFullScreen(FullScreenAdView{}, std::move(events));
  // The callback runs inside the call, without a frame, so a game waiting for the ad to close
  // carries on even when nothing can be drawn.
  EXPECT_EQ(closes, 1);
  // There is no result to check; getting through the call is the test.
  alone.UpdateBanner(BannerView{}, [] {});
}

// --- The banner ---

TEST_F(WindowAdPresenterTest, TheBannerStripIsDrawnAtTheBottomOnlyWhileVisible) {
  // The sample point is row 637, column 90: three pixels above the bottom edge and halfway between
  // the left edge and the middle.
  const int row = 640 - 3, column = 180 - 90;
  EXPECT_FALSE(Near(PixelAt(column, row), Color::FromRgb(WindowServiceOverlay::kBannerRgb)));
  ShowBanner(true);
  EXPECT_TRUE(overlay_->bannerShown());
  EXPECT_TRUE(Near(PixelAt(column, row), Color::FromRgb(WindowServiceOverlay::kBannerRgb)));
  EXPECT_TRUE(Near(PixelAt(column, 300), Color::FromRgb(kCameraRgb))) << "only a strip";
  ShowBanner(false);
  EXPECT_FALSE(Near(PixelAt(column, row), Color::FromRgb(WindowServiceOverlay::kBannerRgb)));
}

TEST_F(WindowAdPresenterTest, ATapOnTheVisibleBannerClicksItAndNotTheInterfaceBeneath) {
  ShowBanner(true);
  // Copied while the banner is up, so the same spot can be tapped again once it is hidden.
  const Vec2 strip = overlay_->bannerRect().center();
  Tap(strip);
  EXPECT_EQ(bannerClicks_, 1);
  EXPECT_EQ(ClicksBeneath(), 0);
  // y grows downwards, so taking 10 from the strip's top edge gives a point above it.
  Tap({strip.x, overlay_->bannerRect().y - 10});
  EXPECT_EQ(bannerClicks_, 1);
  EXPECT_EQ(ClicksBeneath(), 1) << "above the strip the game takes the tap";
  ShowBanner(false);
  Tap(strip);
  EXPECT_EQ(bannerClicks_, 1);
  EXPECT_EQ(ClicksBeneath(), 2);
}

TEST_F(WindowAdPresenterTest, ATopBannerIsAStripAtTheTop) {
  ShowBanner(true, BannerPosition::TopCenter);
  EXPECT_EQ(overlay_->bannerRect().y, 0);
  EXPECT_TRUE(Near(PixelAt(180, 2), Color::FromRgb(WindowServiceOverlay::kBannerRgb)));
}

TEST_F(WindowAdPresenterTest, AFullScreenAdCoversTheBannerAndTakesItsTaps) {
  ShowBanner(true);
  Present("INTER", 3);
  Tap(overlay_->bannerRect().center());
  // The tap lands on the banner's rectangle but counts as a click on the ad, which lies on top.
  EXPECT_EQ(bannerClicks_, 0);
  EXPECT_EQ(clicks_, 1);
}

// --- Installed into the local mediation ---

class WindowAdThroughTheMediation : public ServicesTest {
 protected:
  void SetUp() override {
    // The engine owns the system; the pointer kept here stays valid as long as the engine does.
    input_ = &engine().AddSystem(std::make_unique<Input>(engine()));
    RenderSettings settings;
    settings.loadArt = false;
    settings.fontDir = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "fonts";
    settings.projectFile = dataDir() / "no-project.json";
    auto& render = engine().AddSystem(std::make_unique<RenderSystem>(engine(), settings));
    // Comes after the render system is added, because the install call needs it, and before any ad
    // is requested, so that each one goes to the window.
    overlay_ = &InstallWindowServicePresenters(engine(), render);
    FullScreenAdCallbacks c;
    c.onDisplayed = [this](const std::string&, const AdInfo&) { journal_.push_back("displayed"); };
    c.onClicked = [this](const std::string&, const AdInfo&) { journal_.push_back("clicked"); };
    c.onReceivedReward = [this](const std::string&, const AdReward&, const AdInfo&) { journal_.push_back("reward"); };
    c.onHidden = [this](const std::string&, const AdInfo&) { journal_.push_back("hidden"); };
    hub().ads().SetRewardedCallbacks(std::move(c));
  }
  // Press and release are queued together and handled by the single frame that follows.
  void Tap(Vec2 window) {
    input_->Push({InputEventType::PointerDown, window, {}});
    input_->Push({InputEventType::PointerUp, window, {}});
    Step();
  }

  Input* input_ = nullptr;
  WindowServiceOverlay* overlay_ = nullptr;
  std::vector<std::string> journal_;
};

TEST_F(WindowAdThroughTheMediation, ARewardedAdStaysUpPastItsTimeUntilThePlayerClosesIt) {
  // ads() is cast down to the local mediation to reach its presenter; dynamic_cast gives null if
  // another kind of presenter is installed.
  EXPECT_NE(dynamic_cast<WindowAdPresenter*>(&static_cast<LocalAdMediation&>(hub().ads()).presenter()), nullptr);
  hub().ads().LoadRewardedAd("unit");
  // Just over the 1 s that the test configuration sets for loading a rewarded ad.
  StepSeconds(1.1);
  hub().ads().ShowRewardedAd("unit");
  Step();
  ASSERT_TRUE(overlay_->fullScreenShown());
  Tap(overlay_->adCardRect().center());
  StepSeconds(6);  // the test config shows rewarded ads for 5 s
  Step();
  // A second past the show time there is still no reward and no hidden event: the time running out
  // unlocks the button but does not end the ad.
  EXPECT_EQ(journal_, (std::vector<std::string>{"displayed", "clicked"}));
  EXPECT_TRUE(overlay_->fullScreenShown());
  Tap(overlay_->closeButtonRect().center());
  Step();
  // The reward is reported before hidden, so a handler of hidden can already count on it.
  EXPECT_EQ(journal_, (std::vector<std::string>{"displayed", "clicked", "reward", "hidden"}));
}

TEST_F(WindowAdThroughTheMediation, AShownBannerBecomesTheStrip) {
  hub().ads().CreateBanner("banner", BannerPosition::BottomCenter);
  hub().ads().ShowBanner("banner");
  // Long enough for the 1 s load and well short of the 30 s refresh.
  StepSeconds(3);
  EXPECT_TRUE(overlay_->bannerShown());
  hub().ads().HideBanner("banner");
  // The hide is checked after a frame has run, not straight after the call.
  Step();
  EXPECT_FALSE(overlay_->bannerShown());
}

}  // namespace
}  // namespace pf::test
