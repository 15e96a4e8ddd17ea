// PinHandle: the touch a pin answers. A player pulls a pin by tapping it or by dragging it
// out along its axis; either way the handle announces once that the pin is no longer in,
// and the pin's own template wires that to its BarInOut (ChangInOutBool(false) slides it
// to PossOut). Later touches change nothing: a pulled pin stays out. Once its slide has
// done its work the pin has no part left in the level, so it stops colliding and goes on
// sliding the way it came out until it has left the view, instead of lying across it.
#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "engine/data/callback_list.h"
#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// Tap-or-drag pull of a pin.
class PinHandle final : public pf::Behaviour {
 public:
  /// The way the pin comes out, in this object's local space (its ring's side).
  pf::Vec2 pullDirection{-1.0f, 0.0f};
  /// World units a second a pulled pin travels on its way out of the view.
  static constexpr float kLeaveSpeed = 9.0f;

  /// World units a drag must travel along pullDirection to pull; a press that travels
  /// less is a tap.
  float dragDistance = 0.3f;
  /// The pin has been pulled.
  bool isPulled = false;
  /// Clip (by name) for this object's audio source when it has none: the sound of the
  /// pin sliding out. Named here because the asset check has no engine to look clip
  /// fields up in.
  std::string slideClip;
  /// Announced once, with false ("the pin is no longer in"), when the pin is pulled.
  pf::CallbackList<bool> pullEvent;

  /// Pulls the pin as a touch would (level scripts, tutorials).
  void Pull();

  void OnCreate() override;
  void OnPointerDown(const pf::PointerEvent& event) override;
  void OnPointerDrag(const pf::PointerEvent& event) override;
  void OnPointerClick(const pf::PointerEvent& event) override;

 private:
  pf::Routine LeaveTheView();
  pf::Transform* PulledBar() const;
  bool OutOfView(const pf::Transform& bar) const;

  pf::Vec2 pressWorld_;
};

}  // namespace pinfall
