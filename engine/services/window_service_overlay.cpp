/*
 * Draws the local banner, purchase dialog and full-screen ad above the game and turns taps and
 * Escape into their callbacks. The presenters fill three independent pieces of state, and both
 * CollectDraws and RegionAt read that state through the same layout functions, so what is drawn
 * and what can be tapped agree. Pointer events come in through Raycast, which names a persistent
 * receiver object, and that object passes presses and clicks back here. Animate runs the ad's
 * countdown, and the ad can be closed by the player once it reaches zero.
 * InstallWindowServicePresenters connects all this to the hub's local services.
 */
#include "engine/services/window_service_overlay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/world.h"
#include "engine/services/local_ad_mediation.h"
#include "engine/services/local_purchase_service.h"
#include "engine/services/service_hub.h"
#include "engine/services/window_ad_presenter.h"
#include "engine/services/window_purchase_presenter.h"
#include "engine/time/engine.h"

namespace pf {
namespace {

constexpr const char* kTag = "Services";

// Screen commands of layer 0 are the interface canvases (ordered by their sorting order);
// a layer of our own sorts above any of them.
constexpr int kOverlayLayer = 1 << 21;
// The stacking order, lowest first. RegionAt tests the same three from the top down, so a change
// here needs the matching change there.
constexpr int kBannerOrder = 0;
constexpr int kDialogOrder = 1;
constexpr int kAdOrder = 2;

// Layouts are made for a 540 x 960 window and scaled to the real one.
constexpr float kReferenceWidth = 540;
constexpr float kReferenceHeight = 960;

// Counting down by whole frames of real time lands within float noise of zero.
constexpr double kCountdownSlack = 1e-6;

constexpr Color kAdBackdrop = Color::FromRgb(WindowServiceOverlay::kAdBackdropRgb);
constexpr Color kAdCard = Color::FromRgb(0x283042);
constexpr Color kAdMuted = Color::FromRgb(0x9AA4B5);
constexpr Color kBannerFill = Color::FromRgb(WindowServiceOverlay::kBannerRgb);
constexpr Color kBannerEdge = Color::FromRgb(0xC4C8CF);
constexpr Color kBadge = Color::FromRgb(0xF0B429);
constexpr Color kInk = Color::FromRgb(0x1D2330);
constexpr Color kDialogShade{0, 0, 0, 0.6f};
constexpr Color kDialogPanel = Color::FromRgb(0xFFFFFF);
constexpr Color kCancelFill = Color::FromRgb(0xD5D9E0);
constexpr Color kBuyFill = Color::FromRgb(0x2E9E4F);

// The match is exact and case-sensitive. It picks the wording of the title and the countdown; it
// grants nothing.
bool IsRewarded(const std::string& format) { return format == "REWARDED"; }

void AddLabel(DrawList& list, const DrawKey& key, Vec2 at, std::string_view text, float size, Color color,
              bool bold = false, float wrap = 0) {
  TextStyle style;
  style.size = size;
  style.color = color;
  style.bold = bold;
  style.wrapWidth = wrap;
  Affine2 place;
  place.tx = at.x;
  place.ty = at.y;
  list.AddText(key, place, text, style);
}

// The transform is the identity, so the rectangle is already in window pixels and sizes must be
// scaled by unit() beforehand.
void AddBox(DrawList& list, const DrawKey& key, const ScreenRect& r, float radius, Color fill, Stroke stroke = {}) {
  list.AddRoundedRect(key, Affine2{}, {r.x, r.y}, {r.right(), r.bottom()}, radius, Paint::Solid(fill), stroke);
}

// The persistent object the pointer dispatcher delivers the overlay's taps to.
class OverlayTapReceiver final : public Behaviour {
 public:
  // Set by the overlay's constructor and cleared by its destructor, hence the null tests below.
  WindowServiceOverlay* overlay = nullptr;
  void OnPointerDown(const PointerEvent& event) override {
    if (overlay) overlay->PointerDown(event.position);
  }
  void OnPointerClick(const PointerEvent& event) override {
    if (overlay) overlay->PointerClick(event.position);
  }
};

}  // namespace

WindowServiceOverlay::WindowServiceOverlay(Engine& engine, RenderSystem& render)
    : engine_(engine), render_(render), input_(Input::Find(engine)) {
  render_.AddDrawSource(this);
  if (input_) {
    input_->AddRaycaster(this);
  } else {
    Log::Warning(kTag, "no Input system: the ad and purchase overlay cannot be tapped");
  }
  GameObject& receiver = engine_.world().CreateObject("Service overlay");
  // The receiver has to outlive scene changes, because Raycast names it as the target for taps in
  // whatever scene is loaded.
  receiver.AddComponent<OverlayTapReceiver>().overlay = this;
  engine_.world().DontDestroyOnLoad(receiver);
  receiver_ = Ref<GameObject>(receiver);
}

// Whoever still waits hears of it, so no ad stays open and no question unanswered.
WindowServiceOverlay::~WindowServiceOverlay() {
  // Input is looked up again instead of using input_, since that system may have gone before the
  // overlay.
  if (Input* input = Input::Find(engine_)) input->RemoveRaycaster(this);
  render_.RemoveDrawSource(this);
  if (GameObject* receiver = receiver_.Get()) {
    // The link is cut before the object is destroyed, so a tap that still reaches the receiver
    // finds no overlay to call.
    if (auto* tap = receiver->GetComponent<OverlayTapReceiver>()) tap->overlay = nullptr;
    engine_.world().Destroy(*receiver);
  }
}

// --- What the presenters hand over ---

void WindowServiceOverlay::ShowFullScreen(const FullScreenAdView& ad, FullScreenAdEvents events) {
  // An ad still showing is closed first, so its closed callback runs before its state is
  // overwritten.
  if (ad_.shown) CloseFullScreen();
  ad_.shown = true;
  ad_.rewarded = IsRewarded(ad.format);
  // A negative duration counts as zero, which makes the close button available at once.
  ad_.remaining = std::max(0.0, ad.showSeconds);
  ad_.networkName = ad.networkName;
  ad_.events = std::move(events);
  // No real countdown value is -1, so the text is rebuilt even if the last ad ended on the same
  // second.
  ad_.shownSecond = -1;
  UpdateCountdownText();
}

void WindowServiceOverlay::SetBanner(const BannerView& banner, std::function<void()> clicked) {
  // View and callback are replaced together. Hiding the banner is done with a view whose visible
  // flag is false.
  banner_.view = banner;
  banner_.clicked = std::move(clicked);
}

void WindowServiceOverlay::AskPurchase(const Product& product, std::function<void(bool confirmed)> answer) {
  // There is one dialog, so an older question still open is answered "no" before the new one takes
  // its place.
  if (dialog_.shown) AnswerDialog(false);
  const std::string& name =
      product.metadata.localizedTitle.empty() ? product.definition.id : product.metadata.localizedTitle;
  dialog_.title = "Buy " + name + "?";
  dialog_.price = product.metadata.localizedPriceString;
  dialog_.answer = std::move(answer);
  dialog_.shown = true;
}

void WindowServiceOverlay::CloseFullScreen() {
  // The state is cleared and the callback moved out before it is called, so a callback that shows
  // the next ad does not have that ad wiped afterwards.
  ad_.shown = false;
  std::function<void()> closed = std::move(ad_.events.closed);
  ad_.events = {};
  if (closed) closed();
}

void WindowServiceOverlay::AnswerDialog(bool confirmed) {
  // As with the ad, the dialog is closed before the answer goes out, so the callback may ask
  // another question straight away.
  dialog_.shown = false;
  std::function<void(bool)> answer = std::move(dialog_.answer);
  dialog_.answer = nullptr;
  if (answer) answer(confirmed);
}

// --- Keys ---

void WindowServiceOverlay::ProcessInput() {
  // With neither an ad nor a dialog open, the key is not asked for at all and stays with the rest
  // of the game.
  if (!input_ || (!ad_.shown && !dialog_.shown)) return;
  if (!input_->TakeKeyDown("Escape")) return;
  // The ad is drawn above the dialog, so it is the one the key reaches.
  if (ad_.shown) {
    // During the countdown Escape does nothing, and the return keeps it from cancelling a dialog
    // hidden beneath the ad.
    if (ad_.remaining <= 0) CloseFullScreen();
    return;
  }
  AnswerDialog(false);
}

// --- Time ---

void WindowServiceOverlay::Animate(float, float unscaledDeltaTime) {
  // Real time is used, so an ad still counts down while the game's own time is slowed or stopped.
  if (!ad_.shown || ad_.remaining <= 0) return;
  ad_.remaining -= unscaledDeltaTime;
  // A tiny remainder or a negative one becomes exactly zero, the value the close tests compare
  // against.
  if (ad_.remaining <= kCountdownSlack) ad_.remaining = 0;
  UpdateCountdownText();
}

void WindowServiceOverlay::UpdateCountdownText() {
  // Rounds up so that the number shown is the seconds still to wait: 4.2 shows 5. Taking off the
  // slack first makes 3.0000004 show 3 instead of 4.
  const int second = static_cast<int>(std::ceil(ad_.remaining - kCountdownSlack));
  // The text is formatted again only when the whole second changes, not on each frame.
  if (second == ad_.shownSecond) return;
  ad_.shownSecond = second;
  if (second <= 0) {
    ad_.countdown[0] = '\0';
    return;
  }
  std::snprintf(ad_.countdown.data(), ad_.countdown.size(), ad_.rewarded ? "Reward in %d" : "Ad closes in %d", second);
}

// --- Layout ---

Vec2 WindowServiceOverlay::targetSize() const {
  return {static_cast<float>(render_.pixels().width()), static_cast<float>(render_.pixels().height())};
}

// The smaller ratio wins, so the layout fits both ways: 1080 x 1920 gives 2, while 1080 x 960
// gives 1. Below a quarter of the reference size it stops shrinking.
float WindowServiceOverlay::unit() const {
  const Vec2 size = targetSize();
  return std::max(0.25f, std::min(size.x / kReferenceWidth, size.y / kReferenceHeight));
}

// Sits in the top right corner; in a 540 x 960 window it starts at (388, 20) and is 132 x 56.
ScreenRect WindowServiceOverlay::closeButtonRect() const {
  const Vec2 size = targetSize();
  const float u = unit();
  const float w = 132 * u, h = 56 * u, margin = 20 * u;
  return {size.x - margin - w, margin, w, h};
}

// Uses shares of the window instead of unit(), so the card stretches with the window's shape.
ScreenRect WindowServiceOverlay::adCardRect() const {
  const Vec2 size = targetSize();
  return {size.x * 0.1f, size.y * 0.3f, size.x * 0.8f, size.y * 0.36f};
}

// The width asked for is scaled, kept from going negative and cut at the window's width. A width
// of 320 at the bottom of a 540 x 960 window gives x 110, y 910 and a height of 50.
ScreenRect WindowServiceOverlay::bannerRect() const {
  const Vec2 size = targetSize();
  const float u = unit();
  const float w = std::min(size.x, std::max(0.0f, banner_.view.width) * u);
  const float h = 50 * u;
  const float y = banner_.view.position == BannerPosition::TopCenter ? 0 : size.y - h;
  return {(size.x - w) * 0.5f, y, w, h};
}

ScreenRect WindowServiceOverlay::dialogRect() const {
  const Vec2 size = targetSize();
  const float u = unit();
  // Keeps 20 units free on either side of a narrow window; at 540 x 960 the limit of 440 applies,
  // and the panel starts at (50, 345).
  const float w = std::min(size.x - 40 * u, 440 * u), h = 270 * u;
  return {(size.x - w) * 0.5f, (size.y - h) * 0.5f, w, h};
}

ScreenRect WindowServiceOverlay::cancelButtonRect() const {
  const ScreenRect d = dialogRect();
  const float u = unit();
  const float gap = 20 * u, h = 64 * u;
  // Three gaps, left, middle and right, are taken off before halving: (440 - 60) / 2 = 190. Cancel
  // then spans 70 to 260 and Buy 280 to 470.
  const float w = (d.w - 3 * gap) * 0.5f;
  return {d.x + gap, d.bottom() - gap - h, w, h};
}

ScreenRect WindowServiceOverlay::buyButtonRect() const {
  const ScreenRect cancel = cancelButtonRect();
  const float gap = 20 * unit();
  return {cancel.right() + gap, cancel.y, cancel.w, cancel.h};
}

// Only the topmost open item is considered: an ad covers the whole window, and a dialog blocks
// everything outside its two buttons. Blocked means the overlay takes the tap and does nothing,
// while None leaves it to whatever lies beneath.
WindowServiceOverlay::Region WindowServiceOverlay::RegionAt(Vec2 p) const {
  if (ad_.shown) {
    if (!closeButtonRect().Contains(p)) return Region::AdBody;
    // A tap where the close button is about to appear must not turn into an ad click.
    return ad_.remaining > 0 ? Region::Blocked : Region::AdClose;
  }
  if (dialog_.shown) {
    if (buyButtonRect().Contains(p)) return Region::DialogBuy;
    if (cancelButtonRect().Contains(p)) return Region::DialogCancel;
    return Region::Blocked;
  }
  if (banner_.view.visible && bannerRect().Contains(p)) return Region::Banner;
  return Region::None;
}

// --- Drawing ---

void WindowServiceOverlay::CollectDraws(DrawList& list, const RenderContext&) {
  const Vec2 size = targetSize();
  const float u = unit();
  // One key serves all three parts; each sets its own order before adding anything.
  DrawKey key;
  key.space = DrawSpace::Screen;
  key.sortingLayer = kOverlayLayer;

  if (banner_.view.visible) {
    key.order = kBannerOrder;
    const ScreenRect strip = bannerRect();
    list.AddRect(key, Affine2{}, {strip.x, strip.y}, {strip.right(), strip.bottom()}, Paint::Solid(kBannerFill),
                 Stroke{kBannerEdge, 1});
    // The badge is 22 units high, so starting 11 above the strip's middle centres it.
    const ScreenRect badge{strip.x + 10 * u, strip.y + strip.h * 0.5f - 11 * u, 34 * u, 22 * u};
    AddBox(list, key, badge, 4 * u, kBadge);
    AddLabel(list, key, badge.center(), "Ad", 14 * u, kInk, true);
    AddLabel(list, key, strip.center(), "Advertisement", 20 * u, kInk);
  }

  if (dialog_.shown) {
    key.order = kDialogOrder;
    list.AddRect(key, Affine2{}, {0, 0}, size, Paint::Solid(kDialogShade));
    const ScreenRect panel = dialogRect();
    AddBox(list, key, panel, 18 * u, kDialogPanel);
    // The title wraps 20 units short of each panel edge, because a product name can be long.
    AddLabel(list, key, {panel.center().x, panel.y + 62 * u}, dialog_.title, 30 * u, kInk, true, panel.w - 40 * u);
    AddLabel(list, key, {panel.center().x, panel.y + 124 * u}, dialog_.price, 28 * u, kInk);
    const ScreenRect cancel = cancelButtonRect(), buy = buyButtonRect();
    AddBox(list, key, cancel, 12 * u, kCancelFill);
    AddLabel(list, key, cancel.center(), "Cancel", 28 * u, kInk, true);
    AddBox(list, key, buy, 12 * u, kBuyFill);
    AddLabel(list, key, buy.center(), "Buy", 28 * u, Color::White(), true);
  }

  if (ad_.shown) {
    key.order = kAdOrder;
    list.AddRect(key, Affine2{}, {0, 0}, size, Paint::Solid(kAdBackdrop));
    AddLabel(list, key, {size.x * 0.5f, size.y * 0.14f}, ad_.rewarded ? "Rewarded video" : "Advertisement", 36 * u,
             Color::White(), true);
    AddLabel(list, key, {size.x * 0.5f, size.y * 0.2f}, ad_.networkName, 24 * u, kAdMuted);
    const ScreenRect card = adCardRect();
    AddBox(list, key, card, 24 * u, kAdCard);
    AddLabel(list, key, card.center(), "Tap to learn more", 28 * u, Color::White());
    // The same test as in RegionAt, so the close button appears exactly when it can be tapped.
    if (ad_.remaining > 0) {
      AddLabel(list, key, {size.x * 0.5f, size.y * 0.78f}, ad_.countdown.data(), 40 * u, Color::White(), true);
    } else {
      const ScreenRect close = closeButtonRect();
      AddBox(list, key, close, close.h * 0.5f, Color::White());
      AddLabel(list, key, close.center(), "Close", 26 * u, kInk, true);
    }
  }
}

// --- Pointer ---

int WindowServiceOverlay::priority() const { return INT_MIN; }

// Layout works in window pixels, so pointer positions are converted before they are compared with
// it. Without an Input system they pass through unchanged.
Vec2 WindowServiceOverlay::ToWindow(Vec2 screenPosition) const {
  return input_ ? input_->ScreenToWindow(screenPosition) : screenPosition;
}

PointerHit WindowServiceOverlay::Raycast(Vec2 screenPosition) {
  const Vec2 window = ToWindow(screenPosition);
  // Blocked still counts as a hit, which is what stops taps from going through the shade or a
  // waiting ad.
  if (RegionAt(window) == Region::None) return {};
  return {receiver_.Get(), PointerHitSource::Canvas, window};
}

void WindowServiceOverlay::PointerDown(Vec2 screenPosition) { pressed_ = RegionAt(ToWindow(screenPosition)); }

// A tap counts where it was pressed and released on the same thing.
void WindowServiceOverlay::PointerClick(Vec2 screenPosition) {
  // The press is used up here, so a second click without a new press finds None and does nothing.
  const Region pressed = std::exchange(pressed_, Region::None);
  // A press on the close button's place during the countdown is Blocked; if the countdown ends
  // before the release, the region is now AdClose, the two differ and the tap is dropped.
  if (RegionAt(ToWindow(screenPosition)) != pressed) return;
  switch (pressed) {
    case Region::AdBody:
      // Calls a copy, because the callback may close or replace the ad and so destroy the stored
      // function while it runs.
      if (std::function<void()> clicked = ad_.events.clicked) clicked();
      return;
    case Region::AdClose: CloseFullScreen(); return;
    case Region::Banner:
      // Copied for the same reason: the callback may set a new banner.
      if (std::function<void()> clicked = banner_.clicked) clicked();
      return;
    case Region::DialogBuy: AnswerDialog(true); return;
    case Region::DialogCancel: AnswerDialog(false); return;
    case Region::None:
    case Region::Blocked: return;
  }
}

// --- Installing ---

WindowServiceOverlay& InstallWindowServicePresenters(Engine& engine, RenderSystem& render) {
  // The hub first, so that the overlay, added after it, goes before it.
  ServiceHub& hub = ServiceHub::Of(engine);
  // An overlay that was added earlier is reused, so a repeated call adds no second one and just
  // sets the presenters again.
  WindowServiceOverlay* overlay = engine.GetSystem<WindowServiceOverlay>();
  if (!overlay) overlay = &engine.AddSystem(std::make_unique<WindowServiceOverlay>(engine, render));
  // The cast gives null when the hub's ad service has been replaced by another kind, which has no
  // presenter to set here.
  if (auto* ads = dynamic_cast<LocalAdMediation*>(&hub.ads()))
    ads->SetPresenter(std::make_unique<WindowAdPresenter>(engine));
  else Log::Warning(kTag, "the ad service is not the local one: its ads are not drawn by the overlay");
  if (auto* store = dynamic_cast<LocalPurchaseService*>(&hub.purchases()))
    store->SetPresenter(std::make_unique<WindowPurchasePresenter>(engine));
  else Log::Warning(kTag, "the store is not the local one: its purchases are not confirmed by the overlay");
  return *overlay;
}

}  // namespace pf
