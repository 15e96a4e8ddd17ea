/*
 * Replaces a drawn ad with a timer on the main-thread queue that fires the closed callback, and
 * keeps only the latest banner state so that a simulated tap can be judged against it.
 */
#include "engine/services/ad_presenter.h"

#include "engine/services/main_thread_queue.h"

namespace pf {

void HeadlessAdPresenter::PresentFullScreen(const FullScreenAdView& ad, FullScreenAdEvents events) {
  queue_.PostAfter(ad.showSeconds, [closed = std::move(events.closed)] {
    if (closed) closed();
  });
}

void HeadlessAdPresenter::UpdateBanner(const BannerView& banner, std::function<void()> clicked) {
  banner_ = banner;
  bannerClicked_ = std::move(clicked);
}

void HeadlessAdPresenter::ClickBanner() {
  if (banner_.visible && bannerClicked_) bannerClicked_();
}

}  // namespace pf
