// UiManager: the root of the persistent interface canvas. It survives scene loads, so the
// same bars, popups and dimmer serve the loading scene and every level. It creates each
// popup type on first use from the template "Popups/<ClassName>" under the popup parent
// and keeps it for the rest of the run; ShowPopup<T> shows one through GamePopup's stack.
// It also relays the on-screen move buttons to the hero, shows the no-connection
// overlay, hands the back key (Escape) to the popup on top when that popup takes it, and
// pauses or resumes the level on P.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/game_popup.h"

namespace pf {
class Canvas;
class RectTransform;
}  // namespace pf

namespace pinfall {

class PanelTop;
class PanelBot;
class SuperImage;

/// The popup key of a popup class: its plain class name ("PanelWin").
template <typename T>
struct PopupName;
/// Declares the popup key of a class; put it after the class in its header.
#define PINFALL_POPUP_NAME(Type)                     \
  template <>                                        \
  struct PopupName<Type> {                           \
    static constexpr std::string_view value = #Type; \
  }

/// Persistent singleton on the interface canvas.
class UiManager final : public pf::Behaviour {
 public:
  /// Template folder of the popups.
  static constexpr std::string_view POPUP_RESOURCE_PATH = "Popups/";

  /// The live manager; null when there is none.
  static pf::Ref<UiManager> Instance;

  /// The interface canvas.
  pf::Ref<pf::Canvas> rootCanvas;
  /// The dimmer.
  pf::Ref<::pinfall::SuperImage> superImage;
  /// Popups are created under this rectangle.
  pf::Ref<pf::RectTransform> gamePopupParent;
  /// The no-connection overlay.
  pf::Ref<pf::GameObject> _noInternet;
  /// The top and bottom bars.
  pf::Ref<::pinfall::PanelTop> PanelTop;
  pf::Ref<::pinfall::PanelBot> PanelBot;
  /// Scale factor; nothing in the game sets it.
  float SizeScale = 1.0f;

  /// One live instance per popup type, by class name.
  std::map<std::string, pf::Ref<GamePopup>, std::less<>> gamePopups;
  /// The popup most recently shown through ShowPopup.
  pf::Ref<GamePopup> currentPopup;

  pf::Canvas* RootCanvas() const;
  ::pinfall::SuperImage* SuperImage() const;

  /// Shows the popup of type T (created on first use), keyed by its class name. Logs
  /// the level end when T is the win or lose panel. Null when its template is missing.
  template <typename T>
  T* ShowPopup(const GamePopup::PopupData& data = {}, GamePopup::Action closeCallback = {}, bool isHideLastPopup = true,
               bool isShowSuperImage = true) {
    return static_cast<T*>(
        ShowPopupNamed(PopupName<T>::value, data, std::move(closeCallback), isHideLastPopup, isShowSuperImage));
  }
  /// Creates the popup of type T if missing and deactivates it.
  template <typename T>
  void LoadPopup() {
    if (GamePopup* popup = EnsurePopup(PopupName<T>::value)) popup->gameObject().SetActive(false);
  }
  /// The popup of type T, created (inactive) when missing.
  template <typename T>
  T* GetPopup() {
    return static_cast<T*>(EnsurePopup(PopupName<T>::value));
  }
  /// True when the popup of type T exists and is active; creates nothing.
  template <typename T>
  bool HasShowPopup() const {
    return HasShowPopupNamed(PopupName<T>::value);
  }

  /// The untyped forms of the operations above (the key is the class name).
  GamePopup* ShowPopupNamed(std::string_view name, const GamePopup::PopupData& data, GamePopup::Action closeCallback,
                            bool isHideLastPopup, bool isShowSuperImage);
  GamePopup* EnsurePopup(std::string_view name);
  bool HasShowPopupNamed(std::string_view name) const;

  /// Activates the dimmer; `rect` and `margin` are not applied.
  void ShowSuperImage(pf::RectTransform* rect, const pf::UiMargin& margin);
  void HideSuperImage();
  /// Closes the popup most recently shown.
  void HideCurrentPopup();
  /// Hides the dimmer and every popup on the stack.
  void ClearPopup();

  /// The hero's move and stop actions (the hero installs them before its first frame).
  void OnSetEvent(std::function<void(bool)> move, std::function<void()> stop);
  /// Bound to the on-screen move buttons: true moves right, false left.
  void OnClickMove(bool move);
  void OnClickStop();

  /// Shows or hides the no-connection overlay.
  void OnShowErrorConnection(bool active);
  /// The overlay's refresh button: hides it when the device reports a connection.
  void OnClickRefresh();

  /// The back key went down: the top popup's OnEscapeKeyClicked, when it shows and takes
  /// the key (GamePopup::handlesEscapeKey). True when a popup took it.
  bool OnEscapeKey();

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  std::function<void(bool)> _evtMove;
  std::function<void()> _evtStop;
};

}  // namespace pinfall
