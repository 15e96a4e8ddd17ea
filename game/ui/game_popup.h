// GamePopup: the base of every popup on the persistent canvas (loading, home, win, lose,
// rate, stores, notices). All popups share one stack, top first: showing a popup puts it
// on top (optionally hiding the one below and showing the dimmer), hiding takes the top
// off and brings the one below back. Popups with an animator play their show animation
// when shown and their hide animation before they go; the hide animation ends with an
// event that calls AnimationCall_Hide, which runs the action given to DefaultClosePopup.
//
// UiManager creates each popup type once from "Popups/<ClassName>" and keeps it for the
// rest of the run, so a popup's OnCreate/OnStart run once per process.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/dimmer_graphic.h"

namespace pf {
class Animator;
class RectTransform;
}  // namespace pf

namespace pinfall {

/// Base of the popups. Derived popups register with .Inherits<GamePopup>().
class GamePopup : public pf::Behaviour {
 public:
  using Action = std::function<void()>;
  /// Whatever a caller hands a popup when showing it; the base class never reads it.
  using PopupData = std::any;

  /// Margins handed to the dimmer when this popup shows it (left, top, right, bottom).
  pf::UiMargin Margin;
  /// Plays the show and hide animations; may be null (the popup then shows and hides at once).
  pf::Ref<pf::Animator> animatorController;
  /// State names of the show and hide animations.
  std::string animationShow = "Show";
  std::string animationHide = "Hide";

  /// The popup stack, index 0 the top. Shared by all popups; outlives scenes with the canvas.
  static std::vector<pf::Ref<GamePopup>> currentPopups;

  /// Called when this popup is hidden from the top of the stack; may be empty.
  Action closeCallback;
  /// This popup wants the dimmer behind it.
  bool isShowSuperImage = false;
  /// Showing this popup hid the one below it.
  bool isHideLastPopup = false;
  /// Called by AnimationCall_Hide when the hide animation ends; may be empty.
  Action EventEndPopup;

  /// Puts `popup` on top of the stack (see the class comment); `closeCallback` is stored
  /// on this object. `data` is for derived popups.
  virtual void Show(GamePopup* popup, bool hideLastPopup, const PopupData& data, Action callback, bool showSuperImage);
  /// Takes the top off the stack, whichever popup it is, and brings back the one below.
  /// `isStopAnimHide` false replays the show animation on the popup that comes back.
  virtual void Hide(bool isStopAnimHide);
  /// The back key reaches this popup when it is on top (UiManager routes it). Off unless
  /// a popup asks for it: hiding an end-of-level panel or notice by the back key would
  /// leave the player on a finished level with nothing to press.
  bool handlesEscapeKey = false;
  /// Back key: hide with the animation when this is the only popup, else at once.
  virtual void OnEscapeKeyClicked();

  /// Hides the top at once when it has no animator; otherwise plays this popup's hide
  /// animation on it and keeps `eventAnimEnd` for AnimationCall_Hide.
  void DefaultClosePopup(Action eventAnimEnd = {});
  /// The hide animation's end event.
  void AnimationCall_Hide();
  /// Deactivates every popup still on the stack and empties it.
  static void ClearAllPopup();
  /// The top of the stack, or null when the stack is empty (destroyed tops read null).
  static GamePopup* Top();

  /// This popup's own interface rectangle (looked up once).
  pf::RectTransform* rectTransform();

  void OnCreate() override;

 private:
  static void DropDestroyed();
  static void PlayShow(GamePopup& target, const std::string& state);
  pf::Ref<pf::RectTransform> rect_;
};

}  // namespace pinfall
