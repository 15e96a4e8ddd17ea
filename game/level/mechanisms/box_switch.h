// BoxSwitch: the box-shaped switch. Its knob slides along local Y and a mask fills the box
// (local Y scale 1 on, 0 off) alongside; like ButtonSwitch the state flips at the press
// and is announced when the slide ends. Whenever it is enabled it shows and announces its
// state at once, so its targets start in step with it.
#pragma once

#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The box switch control.
class BoxSwitch final : public pf::Behaviour {
 public:
  /// The knob, slides along local Y.
  pf::Ref<pf::Transform> icon;
  /// The mask whose local Y scale shows the state.
  pf::Ref<pf::Transform> sprMask;
  /// Knob local Y when on.
  float positionOn = 0.0f;
  /// Knob local Y when off.
  float positionOff = 0.0f;
  /// Seconds for a full slide.
  float moveTime = 0.2f;
  /// Current state, flipped at the press.
  bool isActive = false;
  /// Hears the state when the knob has finished sliding (and when enabled).
  pf::CallbackList<bool> SwitchButtonDone;
  /// The running knob slide and mask tween, or none.
  pf::Tween iconMoveTweener;
  pf::Tween iconMoveTweenerSprMask;
  /// Knob position from off (0) to on (1), measured at each press.
  float iconMovePercent = 0.0f;

  void OnEnable() override;
  void OnPointerDown(const pf::PointerEvent& event) override;
};

}  // namespace pinfall
