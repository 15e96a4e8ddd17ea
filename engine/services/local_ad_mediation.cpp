/*
 * Simulates advertisements as small state machines driven by delayed tasks on the main-thread
 * queue. The three full-screen formats share one path: Load marks a slot and posts FinishLoad, and
 * Show uses up a ready slot and hands a view to the presenter, whose closed event ends the ad.
 * fullScreenShowing_ is shared by those formats, so one ad blocks the others. Banners keep their
 * own record per ad unit, where a finished load also sets the timer for the next. Tasks look up
 * the callback set when they run, so a set replaced in the meantime takes effect.
 */
#include "engine/services/local_ad_mediation.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/service_config.h"

namespace pf {
namespace {

constexpr const char* kTag = "Ads";
// Indexed by the numeric value of Kind, as are kConfigKeys and settings_; a new or reordered kind
// has to change all of them together.
constexpr const char* kFormatNames[] = {"REWARDED", "INTER", "APPOPEN"};
constexpr const char* kConfigKeys[] = {"ads.rewarded", "ads.interstitial", "ads.appOpen"};

// The settings passed in `s` serve as the defaults, so a caller fills in what is special to its
// format before the call, such as 3 seconds of showing for an interstitial.
LocalAdMediation::FormatSettings ReadFormat(const ServiceConfig& config, const std::string& key,
                                            LocalAdMediation::FormatSettings s) {
  s.loadSeconds = config.Number(key + ".loadSeconds", s.loadSeconds, 0, 3600);
  s.loadFailureProbability = config.Number(key + ".loadFailureProbability", s.loadFailureProbability, 0, 1);
  s.displayFailureProbability = config.Number(key + ".displayFailureProbability", s.displayFailureProbability, 0, 1);
  s.showSeconds = config.Number(key + ".showSeconds", s.showSeconds, 0, 3600);
  s.revenue = config.Number(key + ".revenue", s.revenue, 0, 1000);
  s.revenuePrecision = config.Text(key + ".revenuePrecision", s.revenuePrecision);
  // A banner refreshing every frame would flood the game with callbacks.
  s.refreshSeconds = config.Number(key + ".refreshSeconds", s.refreshSeconds, 1, 86400);
  return s;
}

// A callback the game left unset is skipped, so callers need no check of their own.
template <typename Fn, typename... Args>
void Call(const Fn& fn, const Args&... args) {
  // A copy: the callback may replace the callback set it came from.
  if (Fn copy = fn) copy(args...);
}

}  // namespace

LocalAdMediation::LocalAdMediation(const ServiceConfig& config, MainThreadQueue& queue, Random& random)
    : queue_(queue),
      random_(random),
      presenter_(std::make_unique<HeadlessAdPresenter>(queue)),
      initializeSeconds_(config.Number("ads.initializeSeconds", 0.5, 0, 3600)),
      networkName_(config.Text("ads.networkName", "Local Test Network")),
      rewardLabel_(config.Text("ads.rewarded.rewardLabel", "reward")) {
  FormatSettings rewarded;
  rewarded.revenue = 0.012;
  settings_[0] = ReadFormat(config, kConfigKeys[0], rewarded);
  FormatSettings inter;
  inter.showSeconds = 3.0;
  inter.revenue = 0.006;
  settings_[1] = ReadFormat(config, kConfigKeys[1], inter);
  FormatSettings appOpen;
  appOpen.showSeconds = 3.0;
  appOpen.revenue = 0.004;
  settings_[2] = ReadFormat(config, kConfigKeys[2], appOpen);
  FormatSettings banner;
  banner.revenue = 0.0004;
  bannerSettings_ = ReadFormat(config, "ads.banner", banner);
}

LocalAdMediation::~LocalAdMediation() = default;

void LocalAdMediation::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
  PF_ASSERT(presenter != nullptr, "give the mediation a presenter (HeadlessAdPresenter without a window)");
  presenter_ = std::move(presenter);
}

// --- SDK ---

void LocalAdMediation::SetSdkKey(std::string_view key) {
  sdkKey_ = std::string(key);
  if (sdkKey_.empty()) Log::Warning(kTag, "no SDK key set (\"ads.sdkKey\" in config.json); the local ads run anyway");
}

void LocalAdMediation::SetSdkInitializedHandler(std::function<void(const AdSdkConfiguration&)> handler) {
  initializedHandler_ = std::move(handler);
}

void LocalAdMediation::InitializeSdk() {
  if (initializeStarted_) return;
  initializeStarted_ = true;
  // The handler is read when the task runs, not here, so one set after this call but before the
  // delay ends is still told.
  queue_.PostAfter(initializeSeconds_, guard_.Wrap([this] {
    AdSdkConfiguration configuration;
    configuration.countryCode = "ZZ";
    Call(initializedHandler_, configuration);
  }));
}

// --- Shared full-screen logic ---

const LocalAdMediation::FormatSettings& LocalAdMediation::SettingsOf(Kind kind) const {
  return settings_[static_cast<int>(kind)];
}

FullScreenAdCallbacks& LocalAdMediation::CallbacksOf(Kind kind) {
  switch (kind) {
    case Kind::Rewarded: return rewarded_;
    case Kind::Interstitial: return interstitial_;
    case Kind::AppOpen: break;
  }
  // App-open leaves the switch by break, so that every path through the function ends in a return.
  return appOpen_;
}

AdInfo LocalAdMediation::InfoOf(Kind kind, const std::string& adUnitId) const {
  AdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.adFormat = kFormatNames[static_cast<int>(kind)];
  info.networkName = networkName_;
  info.networkPlacement = Str("local-", info.adFormat);
  info.revenue = SettingsOf(kind).revenue;
  info.revenuePrecision = SettingsOf(kind).revenuePrecision;
  return info;
}

bool LocalAdMediation::Roll(double probability) {
  // Only a real chance draws, so ads that never (or always) fail leave the game's random
  // sequence exactly as it would be without them.
  if (probability <= 0) return false;
  if (probability >= 1) return true;
  // With a probability of 0.25, a draw of 0.2 is a hit and a draw of exactly 0.25 is not.
  return random_.Value() < probability;
}

bool LocalAdMediation::IsReady(Kind kind, std::string_view adUnitId) const {
  // Uses find rather than the index operator, so asking about an unknown ad unit adds no slot and
  // simply answers false.
  const auto it = slots_.find({kind, std::string(adUnitId)});
  return it != slots_.end() && it->second.state == Slot::State::Ready;
}

void LocalAdMediation::Load(Kind kind, std::string_view adUnitId) {
  Slot& slot = slots_[{kind, std::string(adUnitId)}];
  if (slot.state != Slot::State::Empty) return;  // one load at a time; a ready ad stays
  slot.state = Slot::State::Loading;
  // The task carries this number, and FinishLoad ignores a task whose number is no longer the
  // slot's, so an old task cannot complete a newer load.
  const std::uint64_t generation = ++slot.generation;
  queue_.PostAfter(SettingsOf(kind).loadSeconds, guard_.Wrap([this, kind, id = std::string(adUnitId), generation] {
    FinishLoad(kind, id, generation);
  }));
}

void LocalAdMediation::FinishLoad(Kind kind, const std::string& adUnitId, std::uint64_t generation) {
  Slot& slot = slots_[{kind, adUnitId}];
  if (slot.generation != generation || slot.state != Slot::State::Loading) return;
  if (Roll(SettingsOf(kind).loadFailureProbability)) {
    // Emptied before the callback runs, so the game can call Load again from inside onLoadFailed;
    // a slot still marked Loading would ignore that call.
    slot.state = Slot::State::Empty;
    Call(CallbacksOf(kind).onLoadFailed, adUnitId, AdError{kNoFill, "No fill"});
    return;
  }
  // Also set ahead of its callback, so onLoaded can show the ad straight away.
  slot.state = Slot::State::Ready;
  Call(CallbacksOf(kind).onLoaded, adUnitId, InfoOf(kind, adUnitId));
}

// Posts the failure instead of calling back directly, so Show has returned before the game hears
// of it and may safely be called again from the callback.
void LocalAdMediation::FailDisplay(Kind kind, const std::string& adUnitId, const AdError& error) {
  queue_.Post(guard_.Wrap([this, kind, adUnitId, error] {
    Call(CallbacksOf(kind).onDisplayFailed, adUnitId, error, InfoOf(kind, adUnitId));
  }));
}

void LocalAdMediation::Show(Kind kind, std::string_view adUnitIdView) {
  const std::string adUnitId(adUnitIdView);
  Slot& slot = slots_[{kind, adUnitId}];
  if (slot.state != Slot::State::Ready) {
    FailDisplay(kind, adUnitId, {kNotReady, "Ad not ready"});
    return;
  }
  // Tested before the slot is emptied: an ad refused because another is up stays ready and can be
  // shown later. A failed display roll below, by contrast, uses the ad up.
  if (fullScreenShowing_) {
    FailDisplay(kind, adUnitId, {kDisplayFailed, "Another full-screen ad is showing"});
    return;
  }
  slot.state = Slot::State::Empty;  // a shown ad is used up; the game loads the next
  if (Roll(SettingsOf(kind).displayFailureProbability)) {
    FailDisplay(kind, adUnitId, {kDisplayFailed, "Ad failed to display"});
    return;
  }
  // Set now rather than in the posted task, so a second Show made before that task runs is already
  // refused.
  fullScreenShowing_ = true;
  queue_.Post(guard_.Wrap([this, kind, adUnitId] {
    const AdInfo info = InfoOf(kind, adUnitId);
    Call(CallbacksOf(kind).onDisplayed, adUnitId, info);
    Call(CallbacksOf(kind).onRevenuePaid, adUnitId, info);
    FullScreenAdView view;
    view.format = info.adFormat;
    view.adUnitId = adUnitId;
    view.networkName = info.networkName;
    view.showSeconds = SettingsOf(kind).showSeconds;
    FullScreenAdEvents events;
    events.clicked =
        guard_.Wrap([this, kind, adUnitId] { Call(CallbacksOf(kind).onClicked, adUnitId, InfoOf(kind, adUnitId)); });
    // Copies of the closed callback share this flag through the pointer. Without it, a presenter
    // reporting the close twice would pay the reward twice and could clear fullScreenShowing_
    // while a later ad is up.
    auto closedOnce = std::make_shared<bool>(false);
    events.closed = guard_.Wrap([this, kind, adUnitId, closedOnce] {
      if (*closedOnce) return;
      *closedOnce = true;
      // Cleared before the callbacks, so the game can show another ready ad from onReceivedReward
      // or onHidden.
      fullScreenShowing_ = false;
      const AdInfo closedInfo = InfoOf(kind, adUnitId);
      if (kind == Kind::Rewarded) Call(rewarded_.onReceivedReward, adUnitId, AdReward{rewardLabel_, 1}, closedInfo);
      Call(CallbacksOf(kind).onHidden, adUnitId, closedInfo);
    });
    // The presenter has to report closed in the end, since nothing else clears fullScreenShowing_
    // and every other ready ad is refused until then.
    presenter_->PresentFullScreen(view, std::move(events));
  }));
}

// --- Banner ---

AdInfo LocalAdMediation::BannerInfo(const std::string& adUnitId) const {
  AdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.adFormat = "BANNER";
  info.networkName = networkName_;
  info.networkPlacement = "local-BANNER";
  info.revenue = bannerSettings_.revenue;
  info.revenuePrecision = bannerSettings_.revenuePrecision;
  return info;
}

void LocalAdMediation::CreateBanner(std::string_view adUnitIdView, BannerPosition position) {
  const std::string adUnitId(adUnitIdView);
  // Creating a banner again changes nothing, not even its position. The first creation starts
  // loading at once, although the banner stays hidden until ShowBanner.
  if (banners_.contains(adUnitId)) return;
  banners_[adUnitId].position = position;
  StartBannerLoad(adUnitId);
}

void LocalAdMediation::SetBannerWidth(std::string_view adUnitId, float width) {
  const auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Log::Warning(kTag, "SetBannerWidth for a banner that was not created");
    return;
  }
  it->second.width = width;
  PresentBanner(it->first);
}

void LocalAdMediation::ShowBanner(std::string_view adUnitIdView) {
  const auto it = banners_.find(adUnitIdView);
  if (it == banners_.end()) {
    Log::Warning(kTag, "ShowBanner for a banner that was not created");
    return;
  }
  const std::string adUnitId = it->first;
  Banner& banner = it->second;
  banner.shown = true;
  PresentBanner(adUnitId);
  // A refresh that fell due while hidden was only noted, so its load starts now. The creative
  // already loaded stays visible until the new one replaces it.
  if (banner.refreshDue) {
    banner.refreshDue = false;
    StartBannerLoad(adUnitId);
  }
  // Pays for a creative that finished loading while the banner was hidden. Posting keeps the
  // callback from running inside the game's own ShowBanner call.
  queue_.Post(guard_.Wrap([this, adUnitId] { PayBannerIfDue(adUnitId); }));
}

void LocalAdMediation::HideBanner(std::string_view adUnitId) {
  const auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  it->second.shown = false;
  PresentBanner(it->first);
}

void LocalAdMediation::StartBannerLoad(const std::string& adUnitId) {
  Banner& banner = banners_[adUnitId];
  if (banner.loading) return;
  banner.loading = true;
  // A new number also retires a refresh timer left by an earlier load, because the timer compares
  // it before acting.
  const std::uint64_t generation = ++banner.generation;
  queue_.PostAfter(bannerSettings_.loadSeconds,
                   guard_.Wrap([this, adUnitId, generation] { FinishBannerLoad(adUnitId, generation); }));
}

// The refresh period counts from the end of a load, not its start. With the defaults of 1 second
// to load and 30 to refresh, a shown banner finishes loads at 1, 32 and 63 seconds.
void LocalAdMediation::FinishBannerLoad(const std::string& adUnitId, std::uint64_t generation) {
  Banner& banner = banners_[adUnitId];
  if (banner.generation != generation) return;
  banner.loading = false;
  // Whatever the outcome, the next creative is due one refresh period later (a failed
  // load is retried then too, as mediation SDKs do for banners).
  queue_.PostAfter(bannerSettings_.refreshSeconds, guard_.Wrap([this, adUnitId, generation] {
    Banner& b = banners_[adUnitId];
    if (b.generation != generation || b.loading) return;
    if (b.shown) StartBannerLoad(adUnitId);
    else b.refreshDue = true;
  }));
  // A failure leaves `loaded` and `paid` alone, so an earlier creative stays on screen and is not
  // paid for again.
  if (Roll(bannerSettings_.loadFailureProbability)) {
    Call(bannerCallbacks_.onLoadFailed, adUnitId, AdError{kNoFill, "No fill"});
    return;
  }
  banner.loaded = true;
  banner.paid = false;
  PresentBanner(adUnitId);
  Call(bannerCallbacks_.onLoaded, adUnitId, BannerInfo(adUnitId));
  // Comes after onLoaded so that revenue follows the load report, and looks at the banner afresh:
  // if that callback hid it, payment waits for the next ShowBanner.
  PayBannerIfDue(adUnitId);
}

// Both showing and loading lead here, since either may happen last. A creative loaded while hidden
// pays on the first show; hiding and showing it again pays nothing until a new creative resets
// `paid`.
void LocalAdMediation::PayBannerIfDue(const std::string& adUnitId) {
  const auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  Banner& banner = it->second;
  if (!banner.shown || !banner.loaded || banner.paid) return;
  // Marked before the callback, so a ShowBanner made from inside it cannot lead to a second
  // payment.
  banner.paid = true;
  Call(bannerCallbacks_.onRevenuePaid, adUnitId, BannerInfo(adUnitId));
}

// Sends the presenter the whole state of the banner each time, so every change to position, width,
// shown or loaded must be followed by this call. A banner shown before its first load is sent as
// not visible.
void LocalAdMediation::PresentBanner(const std::string& adUnitId) {
  const Banner& banner = banners_[adUnitId];
  BannerView view;
  view.adUnitId = adUnitId;
  view.position = banner.position;
  view.width = banner.width;
  view.visible = banner.shown && banner.loaded;
  presenter_->UpdateBanner(view, guard_.Wrap([this, adUnitId] { ClickBanner(adUnitId); }));
}

void LocalAdMediation::ClickBanner(const std::string& adUnitId) {
  // A click opens the advertiser's page over the game and the player comes back.
  queue_.Post(guard_.Wrap([this, adUnitId] {
    const AdInfo info = BannerInfo(adUnitId);
    Call(bannerCallbacks_.onClicked, adUnitId, info);
    Call(bannerCallbacks_.onExpanded, adUnitId, info);
    // Posted as a task of its own, so the collapse is reported after the expanded callback has
    // returned.
    queue_.Post(guard_.Wrap([this, adUnitId] { Call(bannerCallbacks_.onCollapsed, adUnitId, BannerInfo(adUnitId)); }));
  }));
}

}  // namespace pf
