/*
 * Looks the overlay up and moves the callbacks into it; with none found, a full-screen ad reports
 * its close before the call returns, and a banner update is dropped.
 */
#include "engine/services/window_ad_presenter.h"

#include <utility>

#include "engine/services/window_service_overlay.h"
#include "engine/time/engine.h"

namespace pf {

void WindowAdPresenter::PresentFullScreen(const FullScreenAdView& ad, FullScreenAdEvents events) {
  if (WindowServiceOverlay* overlay = engine_.GetSystem<WindowServiceOverlay>()) {
    overlay->ShowFullScreen(ad, std::move(events));
    return;
  }
  if (events.closed) events.closed();
}

void WindowAdPresenter::UpdateBanner(const BannerView& banner, std::function<void()> clicked) {
  if (WindowServiceOverlay* overlay = engine_.GetSystem<WindowServiceOverlay>())
    overlay->SetBanner(banner, std::move(clicked));
}

}  // namespace pf
