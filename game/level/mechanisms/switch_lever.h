// SwitchLever: a lever the player throws with a press. Its arm turns between two angles
// over leverRotationTime; every step of the turn announces the fraction thrown (bars and
// rotating parts follow it continuously), and the end of the throw announces the final
// state once. A press during a throw turns it back from where the arm stands.
#pragma once

#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/core/anchors_position.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The lever control.
class SwitchLever final : public pf::Behaviour {
 public:
  /// The lever arm.
  pf::Ref<pf::Transform> lever;
  /// Local Euler angles when off (only z turns anything).
  Vector3 leverRotationOff{0.0f, 0.0f, -85.0f};
  /// Local Euler angles when on.
  Vector3 leverRotationOn{0.0f, 0.0f, 85.0f};
  /// Seconds for a full throw.
  float leverRotationTime = 2.0f;
  /// Hears the turn fraction, from off (0) to on (1), at every step of a throw.
  pf::CallbackList<float> SwitchLeverChanged;
  /// Hears the final state when a throw completes.
  pf::CallbackList<bool> SwitchLeverChangeDone;
  /// The arm's angles as last measured (z in (-180, 180]).
  Vector3 lastAngles;
  Vector3 currentLeverLocalEulerAngles;
  /// Turn fraction from off (0) to on (1), as last measured.
  float leverRotatePercent = 0.0f;
  /// The running throw, or none.
  pf::Tween rotateTweener;
  /// Current state, flipped at the press.
  bool isOn = false;

  void OnStart() override;
  void OnPointerDown(const pf::PointerEvent& event) override;

 private:
  void MeasureAndAnnounce();
};

}  // namespace pinfall
