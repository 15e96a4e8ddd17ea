// AdsManager: the game's one door to the advertisement mediation service. It starts the
// service, keeps a rewarded video and an interstitial loading (retrying failed loads
// after 2, 4, 8, 16, 32 and then every 64 real seconds), keeps the banner at the bottom,
// shows ads on request and runs the caller's continuation, and reports every step and
// every paid impression to analytics and attribution. Screens reach it through API
// (ShowFull, ShowVideo), which adds the interstitial gates, and ask IsRewardedAdReady
// before offering a rewarded action.
//
// While an interstitial shows the game's time scale is 0; it returns to 1 when the ad
// is closed, and also when the ad fails to display, in which case the continuation runs
// then, once, as it does when no ad was ready.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/services/ad_mediation.h"

namespace pinfall {

/// Persistent singleton on a service object of the loading scene.
class AdsManager final : public pf::Behaviour {
 public:
  using Action = std::function<void()>;

  /// The live manager; null before it is created and after it is gone.
  static pf::Ref<AdsManager> Instance;

  /// Preference counters kept over the install's life, and the read-only ad switch.
  static constexpr const char* kRewardKey = "Reward";
  static constexpr const char* kInterKey = "Inter";
  static constexpr const char* kBannerKey = "Banner";
  static constexpr const char* kDeleteAdsKey = "DeleteAds";

  /// Defaults come from config.json ("ads.sdkKey", "ads.rewarded.adUnitId"...); a scene
  /// may override them before the manager starts.
  AdsManager();

  std::string SDKKey;
  std::string IDReward;
  std::string IDInter;
  std::string IDBanner;
  std::string AppOpenAdUnitId;
  /// Consecutive failed rewarded loads.
  std::int32_t retryAttemptReward = 0;
  /// Continuation of the rewarded show in progress.
  Action doneReward;
  /// Continuation of the interstitial show in progress (runs when it is displayed).
  Action doneInter;
  /// Consecutive failed interstitial loads.
  std::int32_t retryAttemptInter = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// Shows a rewarded video; `done` (the reward) runs at once, whether or not one was
  /// ready. `Scene` names the calling screen for analytics.
  void ShowReward(Action done, std::string Scene);
  /// Shows an interstitial. Not ready: `failed`, then `done`, at once. Shown: `done`
  /// when it is displayed. With the "DeleteAds" preference at 1: `done` at once.
  void ShowInter(Action done, Action failed);
  /// False when the settings ("ads.bannerAndInterstitials" in config.json) switch off the
  /// ads the player did not ask for: the banner, interstitials and app-open ads. Rewarded
  /// offers stay, since the player chooses them.
  bool PassiveAdsShown() const;
  void BannerShow();
  void BannerHide();
  /// Shows the app-open ad if one is loaded, else asks for one.
  void ShowAdIfReady();
  void LoadRewardedAd();
  void LoadInterstitial();
  void InitializeRewardedAds();
  void InitializeInterstitialAds();
  void InitializeBannerAds();
  /// What screens ask before offering a rewarded action.
  bool IsRewardedAdReady() const;

  /// Seconds before the retry of a load that failed `attempt` times in a row (>= 1).
  static double RetryDelaySeconds(std::int32_t attempt);

  // --- Service callbacks ---
  void OnSdkInitializedEvent(const pf::AdSdkConfiguration& configuration);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const pf::AdError& error);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const pf::AdError& error,
                                        const pf::AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const pf::AdReward& reward,
                                       const pf::AdInfo& adInfo);
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const pf::AdError& error);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const pf::AdError& error,
                                            const pf::AdInfo& adInfo);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const pf::AdError& error);
  void OnBannerAdClickedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnBannerAdExpandedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnBannerAdCollapsedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnAppOpenDismissedEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);
  void OnAdAppOpenLoadFailedEvent(const std::string& adUnitId, const pf::AdError& error);
  void OnAdAppOpenRevenuePaidEvent(const std::string& adUnitId, const pf::AdInfo& adInfo);

 private:
  enum class Format { Rewarded, Interstitial, Banner, AppOpen };
  pf::AdMediation& Ads() const;
  template <typename... Args>
  std::function<void(Args...)> Bind(void (AdsManager::*method)(Args...));
  /// Adds one to a preference counter, saves, and returns the new value.
  std::int32_t Count(const char* key);
  void ScheduleRetry(Format format, std::int32_t attempt);
  void ReportPaidImpression(Format format, const pf::AdInfo& adInfo);
  std::string ActiveSceneName() const;

  std::string rewardScene_;
  // The caller's own continuation of the interstitial on screen, without the completion
  // report, for the display-failed path.
  Action interCaller_;
  Action interFailed_;
};

}  // namespace pinfall
