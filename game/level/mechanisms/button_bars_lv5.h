// ButtonBarsLv5: a bar drawn as a resizable sprite that a control extends or retracts in
// small steps, its end piece moving with it. Every call toggles (the control's value is
// not used); a call during a change stops it and runs the other way from the full values
// of the state that change had set.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class SpriteRenderer;
class Transform;
}  // namespace pf

namespace pinfall {

/// The stepwise bar.
class ButtonBarsLv5 final : public pf::Behaviour {
 public:
  /// Played at each change; may be absent.
  pf::Ref<pf::AudioSource> audioSource;
  /// The bar's body (sliced or tiled); its width is the bar's length.
  pf::Ref<pf::SpriteRenderer> spriteRenderer;
  /// The bar's end piece, moved along local X.
  pf::Ref<pf::Transform> barTrans;
  /// The retracted length.
  float startValue0 = 0.0f;
  /// The extended length.
  float endValueShow = 0.0f;
  /// The bar is extended.
  bool isShow = false;
  /// Length change per step (> 0).
  float speed = 0.1f;

  /// Toggles between extended and retracted; `isOn` is not used.
  void BarsChange(bool isOn);

  void OnEnable() override;

 private:
  pf::Routine Change();
  void Apply(float length, float endX);
  pf::RoutineHandle change_;
};

}  // namespace pinfall
