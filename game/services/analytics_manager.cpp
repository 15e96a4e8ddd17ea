/*
 * Turns the game's calls into named analytics events and passes them to the engine's analytics
 * service. OnStart launches a dependency check whose callback either runs InitializeAnalytics or
 * logs an error, and InitializeAnalytics raises the analyticsInitialized flag. The event methods
 * only choose a name and parameters; directly or through SendLevel or SendPaidImpression they all
 * end in Send, which tests that flag. Numbers travel as text, either as a parameter or as part of
 * the event name.
 */
#include "game/services/analytics_manager.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/service_hub.h"

namespace pinfall {
namespace {
constexpr const char* kTag = "Analytics";
// In seconds: 30 * 60 = 1800, half an hour.
constexpr double kSessionTimeoutSeconds = 30 * 60;
}  // namespace

pf::Ref<AnalyticsManager> AnalyticsManager::Instance;

// The first copy to get here keeps the Instance slot and survives scene changes. A later copy
// destroys its whole game object, not just this component, and returns before it can overwrite
// Instance or mark itself persistent.
void AnalyticsManager::OnCreate() {
  if (Instance && Instance.Get() != this) {
    gameObject().world().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().world().DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::OnDestroy() {
  // A duplicate also passes through here when it is destroyed, so the slot is cleared only by the
  // copy that holds it; otherwise the surviving manager would become unreachable.
  if (Instance == this) Instance.Reset();
}

// Without the check on Instance, a duplicate would start its own dependency check, set the service
// up again and log a second login event.
void AnalyticsManager::OnStart() {
  if (Instance != this) return;  // a second copy on its way out
  // The answer comes through a callback, by which time the manager may be gone. The lambda
  // therefore holds a Ref instead of a raw `this` and gives up when Get() returns null.
  pf::ServiceHub::Of(engine()).analytics().CheckAndFixDependencies([self = pf::Ref<AnalyticsManager>(this)](
                                                                       pf::DependencyStatus status) {
    AnalyticsManager* manager = self.Get();
    if (!manager) return;
    // Stored for either outcome, so a failed check can still be read from the field afterwards.
    manager->dependencyStatus = status;
    if (status == pf::DependencyStatus::Available) {
      manager->InitializeAnalytics();
    } else {
      pf::Log::Error(kTag, pf::Str("Could not resolve all analytics dependencies: ", pf::DependencyStatusName(status)));
    }
  });
}

void AnalyticsManager::InitializeAnalytics() {
  pf::AnalyticsService& service = pf::ServiceHub::Of(engine()).analytics();
  pf::Log::Info(kTag, "Enabling data collection.");
  service.SetAnalyticsCollectionEnabled(true);
  pf::Log::Info(kTag, "Set user properties.");
  service.SetUserProperty(pf::kAnalyticsUserPropertySignUpMethod, "Google");
  service.SetSessionTimeoutDuration(kSessionTimeoutSeconds);
  // Must be set before AnalyticsLogin below: the login event goes through Send, which would drop
  // it while the flag is false. The collection switch, user property and session timeout come
  // first, so they are requested before any event is sent.
  analyticsInitialized = true;
  DisplayAnalyticsInstanceId();
  AnalyticsLogin();
  pf::Log::Info(kTag, "Analytics initialized.");
}

void AnalyticsManager::DisplayAnalyticsInstanceId() {
  // The callback captures nothing, so unlike the one in OnStart it needs no check that the manager
  // still exists.
  pf::ServiceHub::Of(engine()).analytics().GetAnalyticsInstanceId([](const pf::AnalyticsInstanceIdResult& result) {
    using Outcome = pf::AnalyticsInstanceIdResult::Outcome;
    switch (result.outcome) {
      case Outcome::Canceled: pf::Log::Info(kTag, "App instance ID fetch was canceled."); break;
      case Outcome::Failed:
        pf::Log::Warning(kTag, pf::Str("Encounted an error fetching app instance ID ", result.error));
        break;
      // The id names this install to the analytics service; it stays out of the log.
      case Outcome::Fetched: pf::Log::Info(kTag, "App instance ID: (withheld)"); break;
    }
  });
}

void AnalyticsManager::AnalyticsLogin() {
  pf::Log::Info(kTag, "Logging a login event.");
  Send(pf::kAnalyticsEventLogin);
}

// std::to_chars ignores the locale, so the decimal separator is a point on every device. The
// shortest form of a double needs at most 24 characters, well within the 64 here; if the
// conversion did report an error, the text would be "0".
std::string AnalyticsManager::RevenueText(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the range up to `end`.
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The single gate for events: everything in the catalogue passes through here. Callers build their
// names and parameters before the flag is tested, so a dropped event still costs that work.
void AnalyticsManager::Send(std::string_view name, const std::vector<pf::AnalyticsParameter>& parameters) {
  if (!analyticsInitialized) return;
  pf::ServiceHub::Of(engine()).analytics().LogEvent(name, parameters);
}

// The level is sent exactly as given, with no shift to a 1-based number: index 0 goes out as "0".
void AnalyticsManager::SendLevel(std::string_view name, std::int32_t Level) {
  Send(name, {{"level", std::to_string(Level)}});
}

// Shared by the four ad formats, so their events differ only in name. The revenue is not
// converted, and the currency is a constant that does not come from `info`.
void AnalyticsManager::SendPaidImpression(std::string_view name, const pf::AdInfo& info, const std::string& adunitid) {
  Send(name, {{"value", RevenueText(info.revenue)},
              {"currency", "USD"},
              {"precision", info.revenuePrecision},
              {"adunitid", adunitid},
              {"network", info.networkName}});
}

void AnalyticsManager::Event_Tuto_Completed() { Send("Tuto_Completed"); }
void AnalyticsManager::Event_paid_ad_impression_video(const pf::AdInfo& info, const std::string& adunitid) {
  SendPaidImpression("paid_ad_impression_video", info, adunitid);
}
void AnalyticsManager::Event_paid_ad_impression_interstitial(const pf::AdInfo& info, const std::string& adunitid) {
  SendPaidImpression("paid_ad_impression_interstitial", info, adunitid);
}
void AnalyticsManager::Event_paid_ad_impression_banner(const pf::AdInfo& info, const std::string& adunitid) {
  SendPaidImpression("paid_ad_impression_banner", info, adunitid);
}
void AnalyticsManager::Event_paid_ad_impression_app_open(const pf::AdInfo& info, const std::string& adunitid) {
  SendPaidImpression("paid_ad_impression_app_open", info, adunitid);
}
void AnalyticsManager::Event_level_start(std::int32_t Level) { SendLevel("level_start", Level); }
void AnalyticsManager::Event_level_end(std::int32_t Level, std::string_view Success) {
  Send("level_end", {{"level", std::to_string(Level)}, {"success", std::string(Success)}});
}
void AnalyticsManager::Event_iap_sdk(std::int32_t Level, std::string_view value, std::string_view currency) {
  Send("iap_sdk",
       {{"level", std::to_string(Level)}, {"value", std::string(value)}, {"currency", std::string(currency)}});
}
// Here the currency comes from the caller, unlike in SendPaidImpression, while the amount takes
// the same RevenueText form. Event_iap_sdk above forwards its value as ready-made text.
void AnalyticsManager::Event_ad_revenue_sdk(std::int32_t Level, std::string_view ad_format, double value,
                                            std::string_view currency) {
  Send("ad_revenue_sdk", {{"level", std::to_string(Level)},
                          {"ad_format", std::string(ad_format)},
                          {"value", RevenueText(value)},
                          {"currency", std::string(currency)}});
}
// The number becomes part of the event name in this and the next four methods, and no parameters
// are sent. Minute 5 gives "D0_ 5_Minutes" and level 3 gives "Level_Up_3", so each value is a
// separate event.
void AnalyticsManager::Event_D0_Minutes(std::int32_t minute) { Send(pf::Str("D0_ ", minute, "_Minutes")); }
void AnalyticsManager::Event_Level_Up(std::int32_t level) { Send(pf::Str("Level_Up_", level)); }
void AnalyticsManager::Event_Banner(std::int32_t value) { Send(pf::Str("Banner_", value)); }
void AnalyticsManager::Event_Rewarded(std::int32_t value) { Send(pf::Str("Rewarded_", value)); }
void AnalyticsManager::Event_Interstitial(std::int32_t value) { Send(pf::Str("Interstitial_", value)); }
// "LEVEL_START" and the "level_start" of Event_level_start are two different names. This family
// also reports each outcome as its own event, where Event_level_end uses one event with a
// "success" parameter.
void AnalyticsManager::VornEvent_Level_Start(std::int32_t Level) { SendLevel("LEVEL_START", Level); }
void AnalyticsManager::VornEvent_Level_Failed(std::int32_t Level) { SendLevel("LEVEL_FAILED", Level); }
void AnalyticsManager::VornEvent_Level_Complete(std::int32_t Level) { SendLevel("LEVEL_COMPLETE", Level); }
void AnalyticsManager::VornEvent_Level_Complete_Reward(std::int32_t Level) {
  SendLevel("LEVEL_COMPLETE_REWARD", Level);
}
void AnalyticsManager::VornEvent_Ads_Banner_Click(std::int32_t Level, std::string_view Scene) {
  Send("ADS_BANNER_CLICK", {{"level", std::to_string(Level)}, {"scene", std::string(Scene)}});
}
void AnalyticsManager::VornEvent_Inter_Request() { Send("INTER_REQUEST"); }
void AnalyticsManager::VornEvent_Inter_Failed() { Send("INTER_FAILED"); }
void AnalyticsManager::VornEvent_Inter_Show(std::int32_t Level) { SendLevel("INTER_SHOW", Level); }
void AnalyticsManager::VornEvent_Inter_Complete(std::int32_t Level) { SendLevel("INTER_COMPLETE", Level); }
void AnalyticsManager::VornEvent_Reward_Request() { Send("REWARD_REQUEST"); }
void AnalyticsManager::VornEvent_Reward_Failed() { Send("REWARD_FAILED"); }
void AnalyticsManager::VornEvent_Reward_Show(std::int32_t Level) { SendLevel("REWARD_SHOW", Level); }
void AnalyticsManager::VornEvent_Reward_Complete(std::int32_t Level, std::string_view Scene) {
  Send("REWARD_COMPLETE", {{"level", std::to_string(Level)}, {"scene", std::string(Scene)}});
}
// The four AO methods send names that begin with OPEN_APP. Show and Failed add the scene; none of
// them carries a level.
void AnalyticsManager::VornEvent_AO_Request() { Send("OPEN_APP_REQUEST"); }
void AnalyticsManager::VornEvent_AO_Show(std::string_view Scene) {
  Send("OPEN_APP_SHOW", {{"scene", std::string(Scene)}});
}
void AnalyticsManager::VornEvent_AO_Failed(std::string_view Scene) {
  Send("OPEN_APP_FAILED", {{"scene", std::string(Scene)}});
}
void AnalyticsManager::VornEvent_AO_Complete() { Send("OPEN_APP_COMPLETE"); }
void AnalyticsManager::VornEvent_ClickSetting(std::int32_t Level) { SendLevel("CLICK_SETTING", Level); }
void AnalyticsManager::VornEvent_ClickReplay() { Send("CLICK_REPLAY"); }
void AnalyticsManager::VornEvent_ClickRemoveAds() { Send("CLICK_REMOVE_ADS"); }
void AnalyticsManager::VornEvent_RemoveAdsSuccess() { Send("REMOVE_ADS_SUCCESS"); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::AnalyticsManager) { return pf::Describe<pinfall::AnalyticsManager>("AnalyticsManager"); }
