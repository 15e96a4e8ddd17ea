// WindowServiceOverlay: what the local ad and store services show in a window. It draws,
// above the whole interface, the banner strip, the purchase confirm dialog and the
// full-screen ad, and it takes the pointer for them: while a full-screen ad or the dialog
// is up, no tap reaches the canvas or the world beneath; the banner takes only the taps on
// its strip. Full-screen countdowns run on real time, because the game stops its clock
// (time scale 0) while an interstitial is up.
//
// The overlay is an engine system; the presenters the services own (WindowAdPresenter,
// WindowPurchasePresenter) find it through the engine and hand it their views.
// InstallWindowServicePresenters sets the whole thing up in one call.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/pointer_raycaster.h"
#include "engine/render/draw_source.h"
#include "engine/render/screen_rect.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/services/ad_presenter.h"
#include "engine/services/purchase_service.h"
#include "engine/time/engine_system.h"

namespace pf {

class Engine;
class Input;
class RenderSystem;

/// Draws and answers the window's ads and purchase dialog. Add it after Input and the
/// render system (so it reads the keys after Input took them in); it forgets both when it
/// goes.
class WindowServiceOverlay final : public EngineSystem, public DrawSource, public PointerRaycaster {
 public:
  /// What a point of the window is, for the overlay.
  enum class Region {
    None,          ///< not the overlay's: the pointer goes on to the game
    Blocked,       ///< covered by the overlay but inert (the dialog's backdrop, a close
                   ///< button not yet offered)
    AdBody,        ///< the full-screen ad itself: a tap is a click on the ad
    AdClose,       ///< the full-screen ad's close button, once offered
    Banner,        ///< the banner strip
    DialogBuy,     ///< the dialog's "Buy" button
    DialogCancel,  ///< the dialog's "Cancel" button
  };

  /// Registers with `render` as a draw source and with the engine's Input as the
  /// first raycaster, and makes the persistent object that receives the taps.
  WindowServiceOverlay(Engine& engine, RenderSystem& render);
  ~WindowServiceOverlay() override;
  WindowServiceOverlay(const WindowServiceOverlay&) = delete;
  WindowServiceOverlay& operator=(const WindowServiceOverlay&) = delete;

  /// Puts a full-screen ad up. One already up is closed first (its `closed` runs), so
  /// every ad hears its close exactly once.
  void ShowFullScreen(const FullScreenAdView& ad, FullScreenAdEvents events);
  /// Shows, moves or hides the banner; `clicked` runs on a tap on the strip.
  void SetBanner(const BannerView& banner, std::function<void()> clicked);
  /// Asks about a purchase. A question still open is answered "no" first, so every
  /// question is answered exactly once.
  void AskPurchase(const Product& product, std::function<void(bool confirmed)> answer);

  /// True while a full-screen ad is up.
  bool fullScreenShown() const { return ad_.shown; }
  /// Real seconds left before the close button is offered (0 once it is).
  double secondsBeforeClose() const { return ad_.shown ? ad_.remaining : 0; }
  /// True while the purchase dialog is up.
  bool dialogShown() const { return dialog_.shown; }
  /// True while the banner strip is drawn.
  bool bannerShown() const { return banner_.view.visible; }

  /// What lies at a window pixel now (the topmost of ad, dialog, banner).
  Region RegionAt(Vec2 windowPixel) const;
  /// Where things are drawn, in window pixels, for the current window size (tools and
  /// tests tap their centres).
  ScreenRect closeButtonRect() const;
  /// The centred card of the full-screen ad.
  ScreenRect adCardRect() const;
  /// The banner strip.
  ScreenRect bannerRect() const;
  /// The dialog's panel.
  ScreenRect dialogRect() const;
  /// The dialog's "Buy" button.
  ScreenRect buyButtonRect() const;
  /// The dialog's "Cancel" button.
  ScreenRect cancelButtonRect() const;

  /// Colours, so a picture can be checked against them.
  static constexpr std::uint32_t kAdBackdropRgb = 0x0E1116;
  /// The banner strip's fill.
  static constexpr std::uint32_t kBannerRgb = 0xF2F2F2;

  // --- EngineSystem ---
  /// The back key belongs to the topmost thing on screen: it answers the dialog "no", or
  /// closes a full-screen ad once its close button is offered, and the game beneath never
  /// sees that press. While an ad still counts down the press is swallowed.
  void ProcessInput() override;
  /// Runs the countdown on real time.
  void Animate(float deltaTime, float unscaledDeltaTime) override;

  // --- DrawSource ---
  void CollectDraws(DrawList& list, const RenderContext& context) override;

  // --- PointerRaycaster ---
  /// Before the canvas.
  int priority() const override;
  /// The tap receiver wherever the overlay covers the point, else nothing.
  PointerHit Raycast(Vec2 screenPosition) override;

  /// The pointer went down on the overlay (from the tap receiver).
  void PointerDown(Vec2 screenPosition);
  /// The pointer was released on the overlay after a press on it.
  void PointerClick(Vec2 screenPosition);

 private:
  struct FullScreen {
    bool shown = false;
    bool rewarded = false;
    double remaining = 0;
    int shownSecond = -1;  // the number the countdown text holds
    std::string networkName;
    std::array<char, 48> countdown{};
    FullScreenAdEvents events;
  };
  struct Banner {
    BannerView view;
    std::function<void()> clicked;
  };
  struct Dialog {
    bool shown = false;
    std::string title;
    std::string price;
    std::function<void(bool)> answer;
  };

  Vec2 targetSize() const;
  float unit() const;
  Vec2 ToWindow(Vec2 screenPosition) const;
  void CloseFullScreen();
  void AnswerDialog(bool confirmed);
  void UpdateCountdownText();

  Engine& engine_;
  RenderSystem& render_;
  Input* input_;
  Ref<GameObject> receiver_;
  FullScreen ad_;
  Banner banner_;
  Dialog dialog_;
  Region pressed_ = Region::None;
};

/// Installs the window presenters into the engine's local ad mediation and local store
/// (when the service hub runs those) and adds the overlay they draw with. Call once, after
/// Input and `render` were added.
WindowServiceOverlay& InstallWindowServicePresenters(Engine& engine, RenderSystem& render);

}  // namespace pf
