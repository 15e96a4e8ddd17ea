// LocalAdMediation: the advertisement back end of a development machine. Loads complete
// after a configured delay and fail with a configured probability (drawn from the game's
// seeded random source, so a run replays); shown ads go to an AdPresenter and report
// displayed, revenue paid, reward and hidden in that order; the banner reloads itself
// every refresh period while shown. Every callback is posted to the main-thread queue.
//
// Settings, under "ads" in config.json, per format ("rewarded", "interstitial",
// "banner", "appOpen"): "loadSeconds", "loadFailureProbability",
// "displayFailureProbability", "showSeconds", "revenue" (US dollars per impression),
// "revenuePrecision"; the banner also has "refreshSeconds". Shared: "initializeSeconds"
// and "networkName" (the network reported in ad-info records).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/services/ad_mediation.h"
#include "engine/services/ad_presenter.h"
#include "engine/services/main_thread_queue.h"

namespace pf {

class Random;
class ServiceConfig;

/// Simulated mediation. Borrows the queue and the random source from the service hub.
class LocalAdMediation final : public AdMediation {
 public:
  /// The simulated behaviour of one format.
  struct FormatSettings {
    double loadSeconds = 1.0;
    double loadFailureProbability = 0.0;
    double displayFailureProbability = 0.0;
    double showSeconds = 5.0;
    double revenue = 0.0;
    std::string revenuePrecision = "estimated";
    double refreshSeconds = 30.0;  // banner only
  };

  /// Error codes the local back end reports.
  static constexpr int kNoFill = 204;
  static constexpr int kNotReady = -24;
  static constexpr int kDisplayFailed = -5201;

  /// Reads its settings from `config`; draws chance failures from `random`; starts with
  /// a HeadlessAdPresenter.
  LocalAdMediation(const ServiceConfig& config, MainThreadQueue& queue, Random& random);
  ~LocalAdMediation() override;

  /// Replaces the presenter (the window build installs its overlay here).
  void SetPresenter(std::unique_ptr<AdPresenter> presenter);
  /// The presenter in use.
  AdPresenter& presenter() { return *presenter_; }

  void SetSdkKey(std::string_view key) override;
  void SetSdkInitializedHandler(std::function<void(const AdSdkConfiguration&)> handler) override;
  void InitializeSdk() override;

  void SetRewardedCallbacks(FullScreenAdCallbacks callbacks) override { rewarded_ = std::move(callbacks); }
  void LoadRewardedAd(std::string_view adUnitId) override { Load(Kind::Rewarded, adUnitId); }
  bool IsRewardedAdReady(std::string_view adUnitId) const override { return IsReady(Kind::Rewarded, adUnitId); }
  void ShowRewardedAd(std::string_view adUnitId, std::string_view, std::string_view) override {
    Show(Kind::Rewarded, adUnitId);
  }

  void SetInterstitialCallbacks(FullScreenAdCallbacks callbacks) override { interstitial_ = std::move(callbacks); }
  void LoadInterstitial(std::string_view adUnitId) override { Load(Kind::Interstitial, adUnitId); }
  bool IsInterstitialReady(std::string_view adUnitId) const override { return IsReady(Kind::Interstitial, adUnitId); }
  void ShowInterstitial(std::string_view adUnitId, std::string_view, std::string_view) override {
    Show(Kind::Interstitial, adUnitId);
  }

  void SetBannerCallbacks(BannerAdCallbacks callbacks) override { bannerCallbacks_ = std::move(callbacks); }
  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void SetBannerWidth(std::string_view adUnitId, float width) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;

  void SetAppOpenCallbacks(FullScreenAdCallbacks callbacks) override { appOpen_ = std::move(callbacks); }
  void LoadAppOpenAd(std::string_view adUnitId) override { Load(Kind::AppOpen, adUnitId); }
  bool IsAppOpenAdReady(std::string_view adUnitId) const override { return IsReady(Kind::AppOpen, adUnitId); }
  void ShowAppOpenAd(std::string_view adUnitId, std::string_view, std::string_view) override {
    Show(Kind::AppOpen, adUnitId);
  }

  /// True while a full-screen ad is up (tests, tools).
  bool fullScreenShowing() const { return fullScreenShowing_; }

 private:
  enum class Kind { Rewarded, Interstitial, AppOpen };
  struct Slot {
    enum class State { Empty, Loading, Ready } state = State::Empty;
    std::uint64_t generation = 0;
  };
  struct Banner {
    BannerPosition position = BannerPosition::BottomCenter;
    float width = 320;
    bool shown = false;
    bool loaded = false;
    bool loading = false;
    bool paid = false;        // the loaded creative's impression was reported
    bool refreshDue = false;  // a refresh came while hidden
    std::uint64_t generation = 0;
  };

  const FormatSettings& SettingsOf(Kind kind) const;
  FullScreenAdCallbacks& CallbacksOf(Kind kind);
  AdInfo InfoOf(Kind kind, const std::string& adUnitId) const;
  AdInfo BannerInfo(const std::string& adUnitId) const;
  bool Roll(double probability);
  bool IsReady(Kind kind, std::string_view adUnitId) const;
  void Load(Kind kind, std::string_view adUnitId);
  void FinishLoad(Kind kind, const std::string& adUnitId, std::uint64_t generation);
  void Show(Kind kind, std::string_view adUnitId);
  void FailDisplay(Kind kind, const std::string& adUnitId, const AdError& error);
  void StartBannerLoad(const std::string& adUnitId);
  void FinishBannerLoad(const std::string& adUnitId, std::uint64_t generation);
  void PayBannerIfDue(const std::string& adUnitId);
  void PresentBanner(const std::string& adUnitId);
  void ClickBanner(const std::string& adUnitId);

  MainThreadQueue& queue_;
  Random& random_;
  std::unique_ptr<AdPresenter> presenter_;
  FormatSettings settings_[3];
  FormatSettings bannerSettings_;
  double initializeSeconds_;
  std::string networkName_;
  std::string rewardLabel_;  // what a rewarded ad pays out in, for the game to show

  std::string sdkKey_;
  std::function<void(const AdSdkConfiguration&)> initializedHandler_;
  bool initializeStarted_ = false;
  FullScreenAdCallbacks rewarded_, interstitial_, appOpen_;
  BannerAdCallbacks bannerCallbacks_;
  std::map<std::pair<Kind, std::string>, Slot> slots_;
  std::map<std::string, Banner, std::less<>> banners_;
  bool fullScreenShowing_ = false;
  QueueGuard guard_;  // last: dies first, so no queued task outlives the members it uses
};

}  // namespace pf
