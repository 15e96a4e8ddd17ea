/*
 * Connects the game to the ad mediation service for rewarded, interstitial, banner and app-open
 * ads. OnStart installs the callbacks and asks for the first loads; after that the service's
 * events drive the work: a failed rewarded or interstitial load is retried after a growing delay,
 * and a closed ad is replaced by a new load. A caller's continuation runs inside ShowReward, but
 * for an interstitial that is ready it waits in doneInter until the ad is displayed or fails to
 * display. Show and load counts are kept in the preferences, and paid impressions of the four
 * formats end in one report.
 */
#include "game/services/ads_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/services/analytics_service.h"
#include "engine/services/service_hub.h"
#include "engine/time/engine.h"
#include "game/core/save_load_data.h"
#include "game/services/analytics_manager.h"
#include "game/services/attribution_manager.h"

namespace pinfall {
namespace {

constexpr const char* kTag = "Ads";
constexpr float kBannerWidth = 320;

// Looked up afresh at each use, and null when there is no such manager, so callers test the result
// and go on without the report.
AnalyticsManager* Analytics() { return AnalyticsManager::Instance.Get(); }
AttributionManager* Attribution() { return AttributionManager::Instance.Get(); }
std::int32_t CurrentLevel() { return SaveLoadData::Data.CurrentLevel; }

}  // namespace

pf::Ref<AdsManager> AdsManager::Instance;

AdsManager::AdsManager() {
  // Defaults for the scene to override; without an engine (a type listing) none are read.
  pf::Engine* engine = pf::Engine::Current();
  if (!engine) return;
  const pf::ServiceConfig& config = pf::ServiceHub::Of(*engine).config();
  SDKKey = config.Text("ads.sdkKey");
  IDReward = config.Text("ads.rewarded.adUnitId");
  IDInter = config.Text("ads.interstitial.adUnitId");
  IDBanner = config.Text("ads.banner.adUnitId");
  AppOpenAdUnitId = config.Text("ads.appOpen.adUnitId");
}

// Wraps a member function as a service callback. The closure holds a Ref rather than a bare this,
// so an event that arrives after the manager is destroyed does nothing instead of calling into
// freed memory.
template <typename... Args>
std::function<void(Args...)> AdsManager::Bind(void (AdsManager::*method)(Args...)) {
  return [self = pf::Ref<AdsManager>(this), method](Args... args) {
    if (AdsManager* manager = self.Get()) (manager->*method)(args...);
  };
}

pf::AdMediation& AdsManager::Ads() const { return pf::ServiceHub::Of(engine()).ads(); }

std::string AdsManager::ActiveSceneName() const { return gameObject().world().activeScene().name(); }

// Adds one to a stored counter, saves it at once and returns the new total. Because the total is
// stored, the milestones tested by the callers count over the life of the save, not over one
// session.
std::int32_t AdsManager::Count(const char* key) {
  pf::PreferenceStore& prefs = engine().prefs();
  const std::int32_t value = prefs.GetInt(key) + 1;
  prefs.SetInt(key, value);
  prefs.Save();
  return value;
}

// Doubles the wait with each attempt: 1 gives 2 seconds, 3 gives 8, and 6 or more gives 64. The
// clamp also keeps the shift within its valid range for a negative or very large attempt.
double AdsManager::RetryDelaySeconds(std::int32_t attempt) {
  return static_cast<double>(1 << std::clamp(attempt, 0, 6));
}

// --- Lifecycle ---

void AdsManager::OnCreate() {
  // Reloading the loading scene must not start a second manager that re-registers every
  // callback and takes over Instance; the first one keeps serving.
  if (Instance && Instance.Get() != this) {
    pf::Log::Warning(kTag, "a second AdsManager was created; it removes itself");
    gameObject().world().Destroy(*this);
    return;
  }
  Instance = this;
  // The manager has to outlive scene changes, since the service's callbacks and the pending
  // continuations belong to it.
  gameObject().world().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
  // A duplicate that removes itself also gets here; the test keeps it from clearing the first
  // manager's Instance.
  if (Instance == this) Instance.Reset();
}

void AdsManager::OnStart() {
  if (Instance != this) return;  // a second copy on its way out
  pf::AdMediation& ads = Ads();
  // The handler goes in before InitializeSdk, so that the initialized event cannot arrive with
  // nobody listening.
  ads.SetSdkInitializedHandler(Bind(&AdsManager::OnSdkInitializedEvent));
  ads.SetSdkKey(SDKKey);
  ads.InitializeSdk();
  InitializeRewardedAds();
  InitializeInterstitialAds();
  InitializeBannerAds();
  BannerShow();
}

// Sets the app-open callbacks once the service is up. No app-open ad is loaded here; the first
// load comes from a ShowAdIfReady call that finds none ready.
void AdsManager::OnSdkInitializedEvent(const pf::AdSdkConfiguration&) {
  if (AnalyticsManager* a = Analytics()) a->VornEvent_AO_Request();
  pf::FullScreenAdCallbacks callbacks;
  callbacks.onHidden = Bind(&AdsManager::OnAppOpenDismissedEvent);
  callbacks.onRevenuePaid = Bind(&AdsManager::OnAdAppOpenRevenuePaidEvent);
  callbacks.onLoadFailed = Bind(&AdsManager::OnAdAppOpenLoadFailedEvent);
  Ads().SetAppOpenCallbacks(std::move(callbacks));
}

// --- Rewarded ---

void AdsManager::InitializeRewardedAds() {
  pf::FullScreenAdCallbacks callbacks;
  callbacks.onLoaded = Bind(&AdsManager::OnRewardedAdLoadedEvent);
  callbacks.onLoadFailed = Bind(&AdsManager::OnRewardedAdLoadFailedEvent);
  callbacks.onDisplayed = Bind(&AdsManager::OnRewardedAdDisplayedEvent);
  callbacks.onClicked = Bind(&AdsManager::OnRewardedAdClickedEvent);
  callbacks.onRevenuePaid = Bind(&AdsManager::OnRewardedAdRevenuePaidEvent);
  callbacks.onHidden = Bind(&AdsManager::OnRewardedAdHiddenEvent);
  callbacks.onDisplayFailed = Bind(&AdsManager::OnRewardedAdFailedToDisplayEvent);
  callbacks.onReceivedReward = Bind(&AdsManager::OnRewardedAdReceivedRewardEvent);
  // Installed before the first load is requested, so that its success or failure reaches the retry
  // logic.
  Ads().SetRewardedCallbacks(std::move(callbacks));
  if (AnalyticsManager* a = Analytics()) a->VornEvent_Reward_Request();
  LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() { Ads().LoadRewardedAd(IDReward); }

bool AdsManager::IsRewardedAdReady() const { return Ads().IsRewardedAdReady(IDReward); }

// Runs done before returning on both paths. With no ad ready it reports a failure and calls done
// directly; otherwise it counts the show, asks for the ad, then calls done and reports completion.
// An empty done is accepted.
void AdsManager::ShowReward(Action done, std::string Scene) {
  rewardScene_ = std::move(Scene);
  doneReward = done;
  if (AnalyticsManager* a = Analytics()) a->VornEvent_Reward_Show(CurrentLevel());
  if (!Ads().IsRewardedAdReady(IDReward)) {
    if (AnalyticsManager* a = Analytics()) a->VornEvent_Reward_Failed();
    doneReward = nullptr;
    if (done) done();
    return;
  }
  // The scene name is captured by copy, so the completion report does not depend on rewardScene_,
  // which the next call overwrites.
  doneReward = [done, scene = rewardScene_] {
    if (done) done();
    if (AnalyticsManager* a = Analytics()) a->VornEvent_Reward_Complete(CurrentLevel(), scene);
  };
  const std::int32_t shows = Count(kRewardKey);
  // Only the first five shows ever counted send this event: the fifth is reported, the sixth is
  // not.
  if (shows >= 1 && shows <= 5)
    if (AnalyticsManager* a = Analytics()) a->Event_Rewarded(shows);
  Ads().ShowRewardedAd(IDReward);
  // The reward is granted as the show is asked for, not when the ad reports it earned.
  Action run = std::move(doneReward);
  // Cleared before the call, so that a callback which itself calls ShowReward does not have its
  // state wiped afterwards.
  doneReward = nullptr;
  run();
}

// A successful load ends the run of failures, so the next failure counts as attempt 1 and waits 2
// seconds again.
void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const pf::AdInfo&) { retryAttemptReward = 0; }

void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const pf::AdError&) {
  // Raised before the delay is worked out, so the first failure waits 2 seconds and the second 4.
  ++retryAttemptReward;
  if (AnalyticsManager* a = Analytics()) a->VornEvent_Reward_Failed();
  ScheduleRetry(Format::Rewarded, retryAttemptReward);
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const pf::AdInfo&) {}
void AdsManager::OnRewardedAdClickedEvent(const std::string&, const pf::AdInfo&) {}
void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const pf::AdInfo& adInfo) {
  ReportPaidImpression(Format::Rewarded, adInfo);
}
// The ad just shown is used up, so the next one is requested now to be ready for a later
// ShowReward. A failed display does the same.
void AdsManager::OnRewardedAdHiddenEvent(const std::string&, const pf::AdInfo&) { LoadRewardedAd(); }
void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const pf::AdError&, const pf::AdInfo&) {
  LoadRewardedAd();
}
// Nothing to grant at this point: ShowReward has already run the caller's callback.
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const pf::AdReward&, const pf::AdInfo&) {}

// --- Interstitial ---

void AdsManager::InitializeInterstitialAds() {
  pf::FullScreenAdCallbacks callbacks;
  callbacks.onLoaded = Bind(&AdsManager::OnInterstitialLoadedEvent);
  callbacks.onLoadFailed = Bind(&AdsManager::OnInterstitialLoadFailedEvent);
  callbacks.onDisplayed = Bind(&AdsManager::OnInterstitialDisplayedEvent);
  callbacks.onClicked = Bind(&AdsManager::OnInterstitialClickedEvent);
  callbacks.onHidden = Bind(&AdsManager::OnInterstitialHiddenEvent);
  callbacks.onDisplayFailed = Bind(&AdsManager::OnInterstitialAdFailedToDisplayEvent);
  callbacks.onRevenuePaid = Bind(&AdsManager::OnAdRevenuePaidEvent);
  Ads().SetInterstitialCallbacks(std::move(callbacks));
  if (AnalyticsManager* a = Analytics()) a->VornEvent_Inter_Request();
  LoadInterstitial();
}

void AdsManager::LoadInterstitial() { Ads().LoadInterstitial(IDInter); }

// Has three outcomes. When ads are removed or passive ads are off, done runs at once; when no ad
// is ready, failed runs and then done; when one is ready, done waits for the displayed or
// display-failed event. Either callback may be empty.
void AdsManager::ShowInter(Action done, Action failed) {
  if (AnalyticsManager* a = Analytics()) a->VornEvent_Inter_Show(CurrentLevel());
  // This path leaves the show count alone and reports no failure, though the show request above
  // has already been reported.
  if (engine().prefs().GetInt(kDeleteAdsKey) == 1 || !PassiveAdsShown()) {
    if (done) done();
    return;
  }
  doneInter = done;
  if (Ads().IsInterstitialReady(IDInter)) {
    // Two forms of the continuation are kept: doneInter also reports a completed show, while
    // interCaller_ is the bare callback for a display that fails.
    doneInter = [done] {
      if (done) done();
      if (AnalyticsManager* a = Analytics()) a->VornEvent_Inter_Complete(CurrentLevel());
    };
    interCaller_ = done;
    interFailed_ = failed;
    const std::int32_t shows = Count(kInterKey);
    if (shows >= 1 && shows <= 5) {
      if (AnalyticsManager* a = Analytics()) a->Event_Interstitial(shows);
      if (AttributionManager* a = Attribution()) a->Event_Interstitial(shows);
    }
    Ads().ShowInterstitial(IDInter);
    // Halts game time under the ad. The hidden event sets it back to 1, or the display-failed
    // event does while a show is pending.
    engine().time().timeScale = 0;
    return;
  }
  doneInter = nullptr;
  if (AnalyticsManager* a = Analytics()) a->VornEvent_Inter_Failed();
  // Runs before done, so the caller can react to the missing ad before the game moves on.
  if (failed) failed();
  if (done) done();
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const pf::AdInfo&) { retryAttemptInter = 0; }

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const pf::AdError&) {
  ++retryAttemptInter;
  if (AnalyticsManager* a = Analytics()) a->VornEvent_Inter_Failed();
  ScheduleRetry(Format::Interstitial, retryAttemptInter);
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&, const pf::AdInfo&) {
  // The ad is on screen, so the callbacks kept for a failed display are dropped; left set, they
  // would make a later failure look like a pending show.
  interCaller_ = nullptr;
  interFailed_ = nullptr;
  // Once: the continuation usually loads the next level.
  if (Action run = std::exchange(doneInter, nullptr)) run();
}

void AdsManager::OnInterstitialClickedEvent(const std::string&, const pf::AdInfo&) {}

void AdsManager::OnInterstitialHiddenEvent(const std::string&, const pf::AdInfo&) {
  // The continuation already ran when the ad was displayed; closing it only lets time run again
  // and starts the next load.
  engine().time().timeScale = 1;
  LoadInterstitial();
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const pf::AdError& error, const pf::AdInfo&) {
  // No hidden callback follows a failed display, so the time scale and the caller's
  // continuation are settled here, as on the path where no ad was ready: nothing was
  // shown, so it is reported as a failure, not as a completed show.
  const bool showPending = doneInter != nullptr || interCaller_ != nullptr;
  // False once the displayed event has taken the callbacks; then only the reload below takes
  // place.
  if (showPending) {
    pf::Log::Warning(kTag, pf::Str("interstitial failed to display: ", error.message));
    engine().time().timeScale = 1;
    // Dropped without running, because it would report a completed show.
    doneInter = nullptr;
    // Both callbacks are moved out before either runs, so a new ShowInter made from inside one can
    // store its own without losing them.
    const Action failed = std::exchange(interFailed_, nullptr);
    const Action done = std::exchange(interCaller_, nullptr);
    if (AnalyticsManager* a = Analytics()) a->VornEvent_Inter_Failed();
    if (failed) failed();
    if (done) done();
  }
  LoadInterstitial();
}

void AdsManager::OnAdRevenuePaidEvent(const std::string&, const pf::AdInfo& adInfo) {
  ReportPaidImpression(Format::Interstitial, adInfo);
}

// --- Banner ---

void AdsManager::InitializeBannerAds() {
  // Creates and configures the banner without showing it; OnStart calls BannerShow afterwards,
  // once the banner exists.
  pf::AdMediation& ads = Ads();
  ads.CreateBanner(IDBanner, pf::BannerPosition::BottomCenter);
  ads.SetBannerWidth(IDBanner, kBannerWidth);
  pf::BannerAdCallbacks callbacks;
  callbacks.onLoaded = Bind(&AdsManager::OnBannerAdLoadedEvent);
  callbacks.onLoadFailed = Bind(&AdsManager::OnBannerAdLoadFailedEvent);
  callbacks.onClicked = Bind(&AdsManager::OnBannerAdClickedEvent);
  callbacks.onRevenuePaid = Bind(&AdsManager::OnBannerAdRevenuePaidEvent);
  callbacks.onExpanded = Bind(&AdsManager::OnBannerAdExpandedEvent);
  callbacks.onCollapsed = Bind(&AdsManager::OnBannerAdCollapsedEvent);
  ads.SetBannerCallbacks(std::move(callbacks));
}

// One configuration flag, taken as on when absent, gates interstitials, the banner and app-open
// ads. Rewarded ads do not ask it, since the player chooses to watch those.
bool AdsManager::PassiveAdsShown() const {
  return pf::ServiceHub::Of(engine()).config().Flag("ads.bannerAndInterstitials", true);
}

void AdsManager::BannerShow() {
  if (PassiveAdsShown()) Ads().ShowBanner(IDBanner);
}
// Not gated by the flag, so a banner can be taken down whatever the configuration says.
void AdsManager::BannerHide() { Ads().HideBanner(IDBanner); }

void AdsManager::OnBannerAdLoadedEvent(const std::string&, const pf::AdInfo&) {
  const std::int32_t loads = Count(kBannerKey);
  // Only milestone loads are reported. Loads 2, 5 and 10 go to both managers, load 15 to analytics
  // alone, and load 3 to neither.
  if (loads == 2 || loads == 5 || loads == 10 || loads == 15)
    if (AnalyticsManager* a = Analytics()) a->Event_Banner(loads);
  if (loads == 2 || loads == 5 || loads == 10)
    if (AttributionManager* a = Attribution()) a->Event_Banner(loads);
}

void AdsManager::OnBannerAdLoadFailedEvent(const std::string&, const pf::AdError&) {}

void AdsManager::OnBannerAdClickedEvent(const std::string&, const pf::AdInfo&) {
  if (AnalyticsManager* a = Analytics()) a->VornEvent_Ads_Banner_Click(CurrentLevel(), ActiveSceneName());
}

void AdsManager::OnBannerAdRevenuePaidEvent(const std::string&, const pf::AdInfo& adInfo) {
  ReportPaidImpression(Format::Banner, adInfo);
}

void AdsManager::OnBannerAdExpandedEvent(const std::string&, const pf::AdInfo&) {}
void AdsManager::OnBannerAdCollapsedEvent(const std::string&, const pf::AdInfo&) {}

// --- App-open ---

void AdsManager::ShowAdIfReady() {
  if (!PassiveAdsShown()) return;
  if (AnalyticsManager* a = Analytics()) a->VornEvent_AO_Show(ActiveSceneName());
  pf::AdMediation& ads = Ads();
  // When no ad is ready, this call only starts a load and shows nothing; a later call can show the
  // result. The show event above is therefore reported in both cases.
  if (ads.IsAppOpenAdReady(AppOpenAdUnitId)) ads.ShowAppOpenAd(AppOpenAdUnitId);
  else ads.LoadAppOpenAd(AppOpenAdUnitId);
}

void AdsManager::OnAppOpenDismissedEvent(const std::string&, const pf::AdInfo&) {
  if (AnalyticsManager* a = Analytics()) a->VornEvent_AO_Complete();
  Ads().LoadAppOpenAd(AppOpenAdUnitId);
}

// Unlike rewarded and interstitial ads, no timed retry is set; the next ShowAdIfReady that finds
// no ad ready asks for a load again.
void AdsManager::OnAdAppOpenLoadFailedEvent(const std::string&, const pf::AdError&) {
  if (AnalyticsManager* a = Analytics()) a->VornEvent_AO_Failed(ActiveSceneName());
}

void AdsManager::OnAdAppOpenRevenuePaidEvent(const std::string&, const pf::AdInfo& adInfo) {
  ReportPaidImpression(Format::AppOpen, adInfo);
}

// --- Shared ---

void AdsManager::ScheduleRetry(Format format, std::int32_t attempt) {
  // Real seconds: a load must keep retrying while the game's time stands still (the
  // character store offers rewarded skins with the time scale at 0).
  pf::ServiceHub::Of(engine()).queue().PostAfter(RetryDelaySeconds(attempt),
                                                 [self = pf::Ref<AdsManager>(this), format] {
                                                   // The manager may have been destroyed during the
                                                   // wait, up to 64 seconds, so it is looked up again
                                                   // when the timer fires.
                                                   AdsManager* manager = self.Get();
                                                   if (!manager) return;
                                                   // Callers pass only Rewarded or Interstitial;
                                                   // another format would load an interstitial here.
                                                   if (format == Format::Rewarded) manager->LoadRewardedAd();
                                                   else manager->LoadInterstitial();
                                                 });
}

// Reports one paid impression twice: through the analytics manager, with a call and label chosen
// by format, and as a general event straight to the service hub.
void AdsManager::ReportPaidImpression(Format format, const pf::AdInfo& adInfo) {
  if (AnalyticsManager* a = Analytics()) {
    const char* label = "";
    // Each format has its own analytics call and configured unit id; a new format needs a case
    // here, or its label stays empty.
    switch (format) {
      case Format::Rewarded:
        a->Event_paid_ad_impression_video(adInfo, IDReward);
        label = "rewarded";
        break;
      case Format::Interstitial:
        a->Event_paid_ad_impression_interstitial(adInfo, IDInter);
        label = "inter";
        break;
      case Format::Banner:
        a->Event_paid_ad_impression_banner(adInfo, IDBanner);
        label = "banner";
        break;
      case Format::AppOpen:
        a->Event_paid_ad_impression_app_open(adInfo, AppOpenAdUnitId);
        label = "openapp";
        break;
    }
    a->Event_ad_revenue_sdk(CurrentLevel(), label, adInfo.revenue, "USD");
  }
  // Outside the test above, so this event is sent even when there is no analytics manager.
  pf::ServiceHub& hub = pf::ServiceHub::Of(engine());
  hub.analytics().LogEvent("ad_impression", {{"ad_platform", hub.config().Text("ads.mediationName", "Local Mediation")},
                                             {"ad_source", adInfo.networkName},
                                             {"ad_unit_name", adInfo.adUnitIdentifier},
                                             {"ad_format", adInfo.adFormat},
                                             {"value", adInfo.revenue},
                                             {"currency", "USD"}});
}

}  // namespace pinfall

// The scene may override the configured key and ad-unit ids.
PF_REGISTER_COMPONENT(pinfall::AdsManager) {
  // The banner and app-open calls are registered by name for scenes to invoke; ShowReward and
  // ShowInter, which take callbacks, are called from code.
  return pf::Describe<pinfall::AdsManager>("AdsManager")
      .Field("SDKKey", &pinfall::AdsManager::SDKKey)
      .Field("IDReward", &pinfall::AdsManager::IDReward)
      .Field("IDInter", &pinfall::AdsManager::IDInter)
      .Field("IDBanner", &pinfall::AdsManager::IDBanner)
      .Field("AppOpenAdUnitId", &pinfall::AdsManager::AppOpenAdUnitId)
      .Operation("BannerShow", &pinfall::AdsManager::BannerShow)
      .Operation("BannerHide", &pinfall::AdsManager::BannerHide)
      .Operation("ShowAdIfReady", &pinfall::AdsManager::ShowAdIfReady);
}
