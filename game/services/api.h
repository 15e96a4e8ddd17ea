// API: a small persistent service object. It reports the device to the maker's endpoint
// once per run, marks the install's first start in the save record, holds the test-mode
// switch, and is the ad wrapper every screen uses: ShowFull adds the interstitial gates
// (no ads bought, at least 20 s since the last one it started) and ShowVideo forwards
// rewarded requests, both to AdsManager.
//
// The device report is one url-encoded form POST ("package", "DeviceID") to the endpoint
// in config.json ("deviceReport.endpoint"), over HTTPS (plain HTTP only to this machine).
// No endpoint, no report: the log says so. "DeviceID" is the install's random identifier
// (DeviceIdentity), which is never logged.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
}

namespace pinfall {

class RemoteConfigFetcher;

/// One ad network's ids and switches, as the designer's asset keeps them. Not read.
struct AdNetworkInfo {
  std::string appId;
  std::string bannerId;
  std::string interstitialId;
  std::string videoId;
  std::string appOpenId;
  bool useBanner = true;
  bool useInterstitial = true;
  bool useVideo = true;
};

/// Per-platform ad-network record of the designer's asset. Not read.
struct AdsInfor {
  AdNetworkInfo info;
};

/// The designer's configuration asset.
struct ApiData {
  /// Test mode: every level is open and the bottom bar skips levels without an ad.
  /// "api.isModeTest" in config.json sets it too.
  bool IsModeTest = false;
  AdsInfor AndroidInfor;
  AdsInfor IosInfor;
  AdsInfor TestInfor;
};

/// Persistent singleton, normally on the loading scene's service object.
class API final : public pf::Behaviour {
 public:
  using Action = std::function<void()>;

  /// Shortest time between two interstitials started through ShowFull, in seconds.
  static constexpr double kMinSecondsBetweenInterstitials = 20;

  /// The live object; null when there is none.
  static pf::Ref<API> instance;
  /// The live object, created first (a persistent object "API") when there is none.
  static API& Instance();

  /// The remote-configuration holder (kept, not used).
  pf::Ref<RemoteConfigFetcher> RemoteConfig;
  ApiData Data;
  /// The on-screen log console; hidden when the API is created.
  pf::Ref<pf::GameObject> DebugConsole;
  /// Placement names of the last interstitial and rewarded requests (GameConfig's
  /// placement constants), written by callers before ShowFull and ShowVideo.
  std::string PositionAdsViewFull;
  std::string PositionAdsViewVideo;
  /// When the last interstitial was started through ShowFull: the engine's real time in
  /// seconds (a day before start-up at first, so the first one is not held back).
  double dateShowFull = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// An interstitial if the gates allow, else `closedCallback` at once.
  void ShowFull(Action closedCallback);
  /// A rewarded video; no gate.
  void ShowVideo(Action rewardedCallback, std::string Scene);
  void ShowBanner();
  void HideBanner();
  /// The ad-removal purchase: hides the banner.
  void NoAdsIAP();

 private:
  pf::Routine FirstOpenMarker();
  void SendDeviceReport();
};

}  // namespace pinfall
