// AdPresenter: what the player sees of the local ad back end. A shown full-screen ad and
// the banner are handed to a presenter; the window build's presenter draws a full-screen
// overlay with a countdown and a close button and a strip at the bottom, and reports
// clicks and the close. HeadlessAdPresenter, used without a window, draws nothing: a
// full-screen ad closes by itself after its configured time.
#pragma once

#include <functional>
#include <string>

#include "engine/services/ad_mediation.h"

namespace pf {

class MainThreadQueue;

/// A full-screen ad to present.
struct FullScreenAdView {
  /// "REWARDED", "INTER" or "APPOPEN".
  std::string format;
  std::string adUnitId;
  std::string networkName;
  /// Seconds before the ad may be (or, headless, is) closed.
  double showSeconds = 0;
};

/// How the presenter reports back while a full-screen ad is up. Call them on the main thread.
struct FullScreenAdEvents {
  std::function<void()> clicked;
  /// Exactly once, when the ad is gone.
  std::function<void()> closed;
};

/// The banner as it should look now.
struct BannerView {
  std::string adUnitId;
  BannerPosition position = BannerPosition::BottomCenter;
  float width = 320;
  /// Shown and holding a loaded creative.
  bool visible = false;
};

/// Draws the local ads. Owned by the local mediation.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  /// Puts a full-screen ad up; `events.closed` must follow, once.
  virtual void PresentFullScreen(const FullScreenAdView& ad, FullScreenAdEvents events) = 0;
  /// The banner changed. `clicked` is what to call when the player taps it.
  virtual void UpdateBanner(const BannerView& banner, std::function<void()> clicked) = 0;
};

/// No window: full-screen ads close after their time, in real seconds; nothing is drawn.
class HeadlessAdPresenter final : public AdPresenter {
 public:
  /// Closes ads through `queue`, in real time.
  explicit HeadlessAdPresenter(MainThreadQueue& queue) : queue_(queue) {}
  void PresentFullScreen(const FullScreenAdView& ad, FullScreenAdEvents events) override;
  void UpdateBanner(const BannerView& banner, std::function<void()> clicked) override;

  /// The banner as last updated.
  const BannerView& banner() const { return banner_; }
  /// Taps the banner, as a player would (tools and tests); nothing when it is not visible.
  void ClickBanner();

 private:
  MainThreadQueue& queue_;
  BannerView banner_;
  std::function<void()> bannerClicked_;
};

}  // namespace pf
