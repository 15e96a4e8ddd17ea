// BarInOut: a bar, pin or gate that slides between two rest positions ("in" and "out")
// along its local X or local Y axis. A control's callback list, a level script or the
// bar's own repeating timer moves it: a timed slide (ChangInOutBool) or an immediate
// placement from a fraction while a lever or wheel turns (ChangInOutFloat). It reads
// no touch itself; a pin's handle (PinHandle) or a control announces to it.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class Transform;
}  // namespace pf

namespace pinfall {

/// The general sliding bar.
class BarInOut final : public pf::Behaviour {
 public:
  /// Rest position "in": local X of `Bar` (local Y for the _TransY operations).
  float PossIn = 0.0f;
  /// Rest position "out", on the same axis.
  float PossOut = 0.0f;
  /// The moving bar.
  pf::Ref<pf::Transform> Bar;
  /// Slide duration in seconds; with SpeedFollowVec, seconds per unit still to go.
  float MoveTime = 0.2f;
  /// The duration follows the distance still to go.
  bool SpeedFollowVec = false;
  /// Automatic back-and-forth along X (wins over Y when both are set).
  bool HaveAutoMoveX = false;
  /// Automatic back-and-forth along Y.
  bool HaveAutoMoveY = false;
  /// Seconds before the first automatic move.
  float TimeStartAutoMove = 0.0f;
  /// Seconds between automatic moves (> 0).
  float TimeRepeatAutoMove = 2.0f;

  /// The bar's local position when this object was created; placement takes the axis it
  /// does not set from here.
  pf::Vec2 possBar;
  /// The running slide, or none.
  pf::Tween barTween;
  /// This object's own audio source (the slide sound), or null.
  pf::Ref<pf::AudioSource> audioSource;
  /// Direction of the next automatic move (flipped before each move).
  bool _autoMoveDirect = false;

  /// Slides to PossIn (true) or PossOut (false) along local X.
  void ChangInOutBool(bool t);
  /// The same along local Y.
  void ChangInOutBool_TransY(bool t);
  /// Places the bar at once at local X = PossIn + clamp01(t) * (PossOut - PossIn).
  void ChangInOutFloat(float t);
  /// The same on local Y.
  void ChangInOutFloat_TransY(float t);
  /// Starts the automatic back-and-forth along X (replacing a running one).
  void MoveRepeatX();
  /// Starts the automatic back-and-forth along Y (replacing a running one).
  void MoveRepeatY();

  void OnCreate() override;
  void OnStart() override;

 private:
  void Slide(bool t, bool alongY);
  void Place(float t, bool alongY);
  void StartAutoMove(bool alongY);
  float possBarZ_ = 0.0f;
  pf::TimerHandle autoMoveTimer_;
};

}  // namespace pinfall
