// AnalyticsManager: the game's one door to the analytics service. It checks the service
// once at start and, when the check says "available", switches collection on, sets the
// user property and the session timeout and from then on sends the game's events (the
// catalogue below), each with its fixed name and parameters in order. Until then (and
// for the whole run if the check fails) every event is dropped: nothing is queued.
// Senders call it only through a live Instance, so a missing manager sends nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/services/analytics_service.h"

namespace pf {
struct AdInfo;
}

namespace pinfall {

/// Persistent singleton on a service object of the loading scene.
class AnalyticsManager final : public pf::Behaviour {
 public:
  /// The live manager; null before it is created and after it is gone.
  static pf::Ref<AnalyticsManager> Instance;

  /// The start-up check's answer (unavailable until it arrives).
  pf::DependencyStatus dependencyStatus = pf::DependencyStatus::UnavailableOther;
  /// The service is ready; events are sent only while this is true.
  bool analyticsInitialized = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// Switches the service on once the check said it is available.
  void InitializeAnalytics();
  /// Asks for the app instance id and logs how the request ended (never the id itself).
  void DisplayAnalyticsInstanceId();
  /// Sends the service's predefined login event.
  void AnalyticsLogin();

  // --- The event catalogue. `Level` is the level index from 0 (CurrentLevel). ---
  void Event_Tuto_Completed();
  void Event_paid_ad_impression_video(const pf::AdInfo& info, const std::string& adunitid);
  void Event_paid_ad_impression_interstitial(const pf::AdInfo& info, const std::string& adunitid);
  void Event_paid_ad_impression_banner(const pf::AdInfo& info, const std::string& adunitid);
  void Event_paid_ad_impression_app_open(const pf::AdInfo& info, const std::string& adunitid);
  void Event_level_start(std::int32_t Level);
  /// `Success` is "True" (won), "False" (lost) or "Reward" (skipped with a rewarded ad).
  void Event_level_end(std::int32_t Level, std::string_view Success);
  /// `value` is the product's localised price text.
  void Event_iap_sdk(std::int32_t Level, std::string_view value, std::string_view currency);
  void Event_ad_revenue_sdk(std::int32_t Level, std::string_view ad_format, double value, std::string_view currency);
  /// "D0_ " + minute + "_Minutes" (the blank after the underscore is the event's name).
  void Event_D0_Minutes(std::int32_t minute);
  void Event_Level_Up(std::int32_t level);
  void Event_Banner(std::int32_t value);
  void Event_Rewarded(std::int32_t value);
  void Event_Interstitial(std::int32_t value);
  void VornEvent_Level_Start(std::int32_t Level);
  void VornEvent_Level_Failed(std::int32_t Level);
  void VornEvent_Level_Complete(std::int32_t Level);
  void VornEvent_Level_Complete_Reward(std::int32_t Level);
  void VornEvent_Ads_Banner_Click(std::int32_t Level, std::string_view Scene);
  void VornEvent_Inter_Request();
  void VornEvent_Inter_Failed();
  void VornEvent_Inter_Show(std::int32_t Level);
  void VornEvent_Inter_Complete(std::int32_t Level);
  void VornEvent_Reward_Request();
  void VornEvent_Reward_Failed();
  void VornEvent_Reward_Show(std::int32_t Level);
  void VornEvent_Reward_Complete(std::int32_t Level, std::string_view Scene);
  void VornEvent_AO_Request();
  void VornEvent_AO_Show(std::string_view Scene);
  void VornEvent_AO_Failed(std::string_view Scene);
  void VornEvent_AO_Complete();
  void VornEvent_ClickSetting(std::int32_t Level);
  void VornEvent_ClickReplay();
  void VornEvent_ClickRemoveAds();
  void VornEvent_RemoveAdsSuccess();

  /// A revenue as event parameters carry it: the shortest text that reads back as the
  /// same double ("0.012", "1e-05").
  static std::string RevenueText(double value);

 private:
  void Send(std::string_view name, const std::vector<pf::AnalyticsParameter>& parameters = {});
  void SendPaidImpression(std::string_view name, const pf::AdInfo& info, const std::string& adunitid);
  void SendLevel(std::string_view name, std::int32_t Level);
};

}  // namespace pinfall
