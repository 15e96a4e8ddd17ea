// WindowAdPresenter: the local ads as a player sees them in a window. Full-screen ads and
// the banner are handed to the engine's WindowServiceOverlay, which draws them and reports
// taps and the close. Without an overlay (it was never added, or has gone) a full-screen
// ad closes at once, so the game never waits on an ad nobody can see.
#pragma once

#include <functional>

#include "engine/services/ad_presenter.h"

namespace pf {

class Engine;

/// Forwards to the overlay of `engine`. Owned by the local mediation.
class WindowAdPresenter final : public AdPresenter {
 public:
  /// Finds the overlay in `engine` at every call.
  explicit WindowAdPresenter(Engine& engine) : engine_(engine) {}
  void PresentFullScreen(const FullScreenAdView& ad, FullScreenAdEvents events) override;
  void UpdateBanner(const BannerView& banner, std::function<void()> clicked) override;

 private:
  Engine& engine_;
};

}  // namespace pf
