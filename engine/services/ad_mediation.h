// AdMediation: what the game asks of an advertisement mediation back end — rewarded
// videos, interstitials, a banner and app-open ads, each addressed by its ad-unit id,
// with a set of callbacks per format. Every callback receives the ad-unit id and an
// ad-info or error record, and runs on the main thread in a later frame than the call
// that caused it. The local implementation (LocalAdMediation) simulates loads, failures,
// shows and revenue; a phone SDK would be another implementation.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pf {

/// What the back end reports about one ad.
struct AdInfo {
  /// The ad unit as the network names it.
  std::string adUnitIdentifier;
  /// "REWARDED", "INTER", "BANNER" or "APPOPEN" from the local back end.
  std::string adFormat;
  /// The network that served the ad, and its own name for the placement.
  std::string networkName;
  std::string networkPlacement;
  /// The placement passed to the show call (empty in this game).
  std::string placement;
  /// Revenue of the impression in US dollars (0 until the impression is paid).
  double revenue = 0;
  /// How exact the revenue is ("exact", "estimated", "publisher_defined"...).
  std::string revenuePrecision;
};

/// Why a load or a display failed.
struct AdError {
  int code = 0;
  std::string message;
};

/// The reward of a rewarded ad.
struct AdReward {
  std::string label;
  int amount = 0;
};

/// Where the banner sits on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

/// Callbacks of a full-screen format (rewarded, interstitial, app-open). Unset ones are
/// not called; onReceivedReward is for rewarded ads only.
struct FullScreenAdCallbacks {
  using InfoFn = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
  using ErrorFn = std::function<void(const std::string& adUnitId, const AdError& error)>;
  InfoFn onLoaded;
  ErrorFn onLoadFailed;
  InfoFn onDisplayed;
  std::function<void(const std::string& adUnitId, const AdError& error, const AdInfo& info)> onDisplayFailed;
  InfoFn onClicked;
  InfoFn onRevenuePaid;
  InfoFn onHidden;
  std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& info)> onReceivedReward;
};

/// Callbacks of the banner format.
struct BannerAdCallbacks {
  using InfoFn = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
  InfoFn onLoaded;
  std::function<void(const std::string& adUnitId, const AdError& error)> onLoadFailed;
  InfoFn onClicked;
  InfoFn onRevenuePaid;
  InfoFn onExpanded;
  InfoFn onCollapsed;
};

/// The SDK configuration handed to the initialised notification.
struct AdSdkConfiguration {
  /// Two-letter country of the player, as the network sees it.
  std::string countryCode;
};

/// An advertisement mediation back end. Main thread only. Setting callbacks replaces the
/// format's previous set.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // --- SDK ---
  /// The key the mediation account is known by; set before InitializeSdk.
  virtual void SetSdkKey(std::string_view key) = 0;
  /// `handler` runs once the SDK reports itself initialised.
  virtual void SetSdkInitializedHandler(std::function<void(const AdSdkConfiguration&)> handler) = 0;
  /// Starts the SDK; later calls do nothing.
  virtual void InitializeSdk() = 0;

  // --- Rewarded ---
  virtual void SetRewardedCallbacks(FullScreenAdCallbacks callbacks) = 0;
  /// Asks for an ad; onLoaded or onLoadFailed follows. Ignored while one is loading or ready.
  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  /// True while a loaded ad waits to be shown.
  virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  /// Shows the ready ad (onDisplayed, onRevenuePaid, onReceivedReward, onHidden follow),
  /// or reports onDisplayFailed. `placement` and `customData` are passed through to the
  /// network (the game sends none).
  virtual void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {},
                              std::string_view customData = {}) = 0;

  // --- Interstitial (as rewarded, without the reward) ---
  virtual void SetInterstitialCallbacks(FullScreenAdCallbacks callbacks) = 0;
  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {},
                                std::string_view customData = {}) = 0;

  // --- Banner ---
  virtual void SetBannerCallbacks(BannerAdCallbacks callbacks) = 0;
  /// Creates the banner (hidden) and starts loading it.
  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  /// Width in density-independent points.
  virtual void SetBannerWidth(std::string_view adUnitId, float width) = 0;
  /// Puts the banner on screen; a loaded creative reports onRevenuePaid once shown.
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  /// Takes it off screen; it stops refreshing meanwhile.
  virtual void HideBanner(std::string_view adUnitId) = 0;

  // --- App-open (as interstitials) ---
  virtual void SetAppOpenCallbacks(FullScreenAdCallbacks callbacks) = 0;
  virtual void LoadAppOpenAd(std::string_view adUnitId) = 0;
  virtual bool IsAppOpenAdReady(std::string_view adUnitId) const = 0;
  virtual void ShowAppOpenAd(std::string_view adUnitId, std::string_view placement = {},
                             std::string_view customData = {}) = 0;
};

}  // namespace pf
