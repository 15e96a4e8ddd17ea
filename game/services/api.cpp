/*
 * Puts the game's own checks in front of AdsManager and runs the start-up work. OnCreate claims
 * the static instance, keeps its object across scenes and sets up its state; OnStart then launches
 * the first-open routine and the device report, but only for the object holding that claim.
 * ShowFull weighs the shared save record and dateShowFull before asking for an interstitial. Where
 * no ad is requested, ShowFull and ShowVideo run the caller's callback here, so the game flow
 * carries on.
 */
#include "game/services/api.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/services/device_identity.h"
#include "engine/services/service_hub.h"
#include "engine/services/web_form_transport.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"
#include "game/services/ads_manager.h"
#include "game/services/remote_config_fetcher.h"

namespace pinfall {
namespace {
constexpr const char* kTag = "API";
constexpr double kOneDay = 24 * 60 * 60;
}  // namespace

pf::Ref<API> API::instance;

API& API::Instance() {
  if (API* live = instance.Get()) return *live;
  pf::Engine* engine = pf::Engine::Current();
  PF_ASSERT(engine != nullptr, "API::Instance needs a running engine");
  pf::GameObject& object = engine->world().CreateObject("API");
  return object.AddComponent<API>();
}

void API::OnCreate() {
  if (instance && instance.Get() != this) {
    // The whole object goes, not just this component, and the early return leaves the static
    // pointing at the first instance.
    gameObject().world().Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject().world().DontDestroyOnLoad(gameObject());
  if (pf::GameObject* console = DebugConsole.Get()) console->SetActive(false);
  Data.IsModeTest = pf::ServiceHub::Of(engine()).config().Flag("api.isModeTest", Data.IsModeTest);
  // Created at 5 s, this stores 5 - 86400 = -86395. A ShowFull at 8 s then sees a gap of 86403 s,
  // well over the 20 s minimum.
  dateShowFull = engine().time().realtimeSinceStartup - kOneDay;
}

void API::OnDestroy() {
  // A rejected copy is destroyed while the first instance lives on, so only the owner may clear
  // the static.
  if (instance == this) instance.Reset();
}

void API::OnStart() {
  if (instance != this) return;  // a second copy on its way out
  StartRoutine(FirstOpenMarker());
  SendDeviceReport();
}

pf::Routine API::FirstOpenMarker() {
  co_await pf::NextFrame();
  if (!SaveLoadData::Data.IsSecondTimesOpenApp) {
    pf::Log::Info(kTag, "First Open App");
    // Saved straight away, so later starts find the flag set and skip this branch.
    SaveLoadData::Data.IsSecondTimesOpenApp = true;
    SaveLoadData::SaveData();
  }
}

void API::SendDeviceReport() {
  pf::ServiceHub& hub = pf::ServiceHub::Of(engine());
  // Asked before the endpoint is read, so the missing-endpoint message is also limited to once per
  // run.
  if (!hub.FirstTimeThisRun("device report")) return;
  const std::string endpoint = hub.config().Text("deviceReport.endpoint");
  if (endpoint.empty()) {
    pf::Log::Info(kTag, "no device-report endpoint set (\"deviceReport.endpoint\" in config.json); nothing sent");
    return;
  }
  std::vector<pf::WebFormField> fields;
  fields.push_back({"package", GameConfig::PackageIdentifier()});
  fields.push_back({"DeviceID", pf::DeviceIdentity::Get(engine().prefs())});
  const double timeout = hub.config().Number("deviceReport.timeoutSeconds", 10, 0.1, 600);
  // The callback captures nothing, so a reply that arrives late does not need this object to be
  // alive.
  hub.web().PostForm(endpoint, fields, timeout, [](const pf::WebFormResult& result) {
    if (result.ok) pf::Log::Info(kTag, "Push Done");
    else pf::Log::Warning(kTag, result.error);
  });
}

void API::ShowFull(Action closedCallback) {
  // There is no editor to run in here, so the designer gate of the phone build is open.
  const double now = engine().time().realtimeSinceStartup;
  // With the last start at 100 s, a call at 112 s gives 12 and drops to the callback at the
  // bottom; a call at 120 s gives 20 and passes, as the limit itself counts.
  if (!SaveLoadData::Data.IsBoughtNoAds && now - dateShowFull >= kMinSecondsBetweenInterstitials) {
    if (AdsManager* ads = AdsManager::Instance.Get()) {
      ads->ShowInter(std::move(closedCallback), nullptr);
    } else {
      pf::Log::Warning(kTag, "ShowFull without an AdsManager; going straight on");
      if (closedCallback) closedCallback();
    }
    // Both branches restart the wait, and the return keeps the callback from running a second time
    // below.
    dateShowFull = now;
    return;
  }
  if (closedCallback) closedCallback();
}

void API::ShowVideo(Action rewardedCallback, std::string Scene) {
  if (AdsManager* ads = AdsManager::Instance.Get()) {
    ads->ShowReward(std::move(rewardedCallback), std::move(Scene));
    return;
  }
  // As when no video is ready: the caller's action still runs.
  pf::Log::Warning(kTag, "ShowVideo without an AdsManager");
  if (rewardedCallback) rewardedCallback();
}

void API::ShowBanner() {
  if (SaveLoadData::Data.IsBoughtNoAds) return;
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->BannerShow();
}

// Makes no purchase check: StoreManager sets IsBoughtNoAds before it calls NoAdsIAP, and the
// banner must still come down then.
void API::HideBanner() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->BannerHide();
}

void API::NoAdsIAP() { HideBanner(); }

}  // namespace pinfall

PF_REGISTER_STRUCT(pinfall::AdNetworkInfo) {
  return pf::Describe<pinfall::AdNetworkInfo>("AdNetworkInfo")
      .Field("appId", &pinfall::AdNetworkInfo::appId)
      .Field("bannerId", &pinfall::AdNetworkInfo::bannerId)
      .Field("interstitialId", &pinfall::AdNetworkInfo::interstitialId)
      .Field("videoId", &pinfall::AdNetworkInfo::videoId)
      .Field("appOpenId", &pinfall::AdNetworkInfo::appOpenId)
      .Field("useBanner", &pinfall::AdNetworkInfo::useBanner)
      .Field("useInterstitial", &pinfall::AdNetworkInfo::useInterstitial)
      .Field("useVideo", &pinfall::AdNetworkInfo::useVideo);
}
PF_REGISTER_STRUCT(pinfall::AdsInfor) {
  return pf::Describe<pinfall::AdsInfor>("AdsInfor").Field("info", &pinfall::AdsInfor::info);
}
PF_REGISTER_STRUCT(pinfall::ApiData) {
  return pf::Describe<pinfall::ApiData>("ApiData")
      .Field("IsModeTest", &pinfall::ApiData::IsModeTest)
      .Field("AndroidInfor", &pinfall::ApiData::AndroidInfor)
      .Field("IosInfor", &pinfall::ApiData::IosInfor)
      .Field("TestInfor", &pinfall::ApiData::TestInfor);
}
PF_REGISTER_COMPONENT(pinfall::API) {
  // ShowFull and ShowVideo take callbacks and are not listed; the three operations here need no
  // arguments.
  return pf::Describe<pinfall::API>("API")
      .Field("RemoteConfig", &pinfall::API::RemoteConfig)
      .Field("Data", &pinfall::API::Data)
      .Field("DebugConsole", &pinfall::API::DebugConsole)
      .Operation("ShowBanner", &pinfall::API::ShowBanner)
      .Operation("HideBanner", &pinfall::API::HideBanner)
      .Operation("NoAdsIAP", &pinfall::API::NoAdsIAP);
}
