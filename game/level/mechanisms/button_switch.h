// ButtonSwitch: a two-state switch whose knob slides along its local X when pressed. The
// state flips at the press; the targets hear it only when the knob has finished sliding,
// so a press during a slide turns the knob back and only the final state is announced.
#pragma once

#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The sliding switch control.
class ButtonSwitch final : public pf::Behaviour {
 public:
  /// The knob, slides along local X.
  pf::Ref<pf::Transform> icon;
  /// Knob local X when on.
  float positionOn = 0.0f;
  /// Knob local X when off.
  float positionOff = 0.0f;
  /// Seconds for a full slide.
  float moveTime = 0.2f;
  /// Current state, flipped at the press.
  bool isActive = false;
  /// Announce the current state whenever the object is enabled.
  bool PlayAwake = false;
  /// Hears the state when the knob has finished sliding.
  pf::CallbackList<bool> SwitchButtonDone;
  /// The running slide, or none.
  pf::Tween iconMoveTweener;
  /// Knob position from off (0) to on (1), measured at each press.
  float iconMovePercent = 0.0f;

  void OnEnable() override;
  void OnPointerDown(const pf::PointerEvent& event) override;
};

}  // namespace pinfall
