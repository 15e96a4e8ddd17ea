// FakeAdMediation: an ad back end the test drives by hand. It records every call the
// game makes (with the engine's real time, to check retry delays), answers readiness
// from flags the test sets, and keeps the registered callbacks so the test can fire any
// of them exactly when it wants.
#pragma once

#include <string>
#include <vector>

#include "engine/services/ad_mediation.h"
#include "engine/time/engine.h"

namespace pinfall::test {

// Nothing here answers by itself: an ad counts as loaded, displayed or closed only when a test
// invokes one of the stored callbacks. Showing an ad does not clear its ready flag either, so it
// stays ready until the test says otherwise.
class FakeAdMediation final : public pf::AdMediation {
 public:
  struct Call {
    std::string what;  // "LoadInterstitial", "ShowRewardedAd", ...
    std::string adUnitId;
    // The engine's realtimeSinceStartup at the moment of the call, or 0.0 when no engine was
    // current. The difference between two entries is the delay the game left between them.
    double realTime;
  };

  // The setters for the key, the handler and the callbacks leave no entry in `calls`, so
  // CallNames() is not disturbed by the order in which the game registers them.
  void SetSdkKey(std::string_view key) override { sdkKey = key; }
  void SetSdkInitializedHandler(std::function<void(const pf::AdSdkConfiguration&)> handler) override {
    sdkInitialized = std::move(handler);
  }
  // Does not run the stored handler. A test that wants the SDK to come up calls `sdkInitialized`
  // itself.
  void InitializeSdk() override { Note("InitializeSdk", ""); }

  void SetRewardedCallbacks(pf::FullScreenAdCallbacks callbacks) override { rewarded = std::move(callbacks); }
  void LoadRewardedAd(std::string_view id) override { Note("LoadRewardedAd", id); }
  // The id is ignored: one flag answers for whatever rewarded unit the game asks about. The other
  // two readiness queries work the same way.
  bool IsRewardedAdReady(std::string_view) const override { return rewardedReady; }
  void ShowRewardedAd(std::string_view id, std::string_view, std::string_view) override { Note("ShowRewardedAd", id); }

  void SetInterstitialCallbacks(pf::FullScreenAdCallbacks callbacks) override { interstitial = std::move(callbacks); }
  void LoadInterstitial(std::string_view id) override { Note("LoadInterstitial", id); }
  bool IsInterstitialReady(std::string_view) const override { return interstitialReady; }
  void ShowInterstitial(std::string_view id, std::string_view, std::string_view) override {
    Note("ShowInterstitial", id);
  }

  void SetBannerCallbacks(pf::BannerAdCallbacks callbacks) override { banner = std::move(callbacks); }
  void CreateBanner(std::string_view id, pf::BannerPosition position) override {
    Note("CreateBanner", id);
    bannerPosition = position;
  }
  void SetBannerWidth(std::string_view id, float width) override {
    Note("SetBannerWidth", id);
    bannerWidth = width;
  }
  void ShowBanner(std::string_view id) override { Note("ShowBanner", id); }
  void HideBanner(std::string_view id) override { Note("HideBanner", id); }

  void SetAppOpenCallbacks(pf::FullScreenAdCallbacks callbacks) override { appOpen = std::move(callbacks); }
  void LoadAppOpenAd(std::string_view id) override { Note("LoadAppOpenAd", id); }
  bool IsAppOpenAdReady(std::string_view) const override { return appOpenReady; }
  void ShowAppOpenAd(std::string_view id, std::string_view, std::string_view) override { Note("ShowAppOpenAd", id); }

  /// The calls named `what`, in order.
  std::vector<Call> CallsOf(std::string_view what) const {
    // Returns copies, so a result stays valid when later calls make `calls` grow.
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.what == what) out.push_back(c);
    return out;
  }
  std::vector<std::string> CallNames() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what);
    return out;
  }

  std::vector<Call> calls;
  std::string sdkKey;
  bool rewardedReady = false;
  bool interstitialReady = false;
  bool appOpenReady = false;
  // Also the value before CreateBanner has run, so reading TopCenter does not prove that the game
  // asked for it.
  pf::BannerPosition bannerPosition = pf::BannerPosition::TopCenter;
  float bannerWidth = 0;
  // Empty until the game registers its handler; calling an empty std::function throws
  // std::bad_function_call.
  std::function<void(const pf::AdSdkConfiguration&)> sdkInitialized;
  pf::FullScreenAdCallbacks rewarded, interstitial, appOpen;
  pf::BannerAdCallbacks banner;

 private:
  // Takes its own copy of `id`, since a string_view may point at text that is gone by the time the
  // test looks.
  void Note(const char* what, std::string_view id) {
    pf::Engine* engine = pf::Engine::Current();
    calls.push_back({what, std::string(id), engine ? engine->time().realtimeSinceStartup : 0.0});
  }
};

}  // namespace pinfall::test
