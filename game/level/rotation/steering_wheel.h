// SteeringWheel: the wheel most levels use. Dragged round, it reports the fraction it is
// turned (0 at the range's first end, 1 at its second) every frame, and also announces
// when a finger goes down on it and when it lets go. A drag past an end is held at that
// end, so reversing the finger turns the wheel back at once.
#pragma once

#include <vector>

#include "engine/data/callback_list.h"
#include "game/level/rotation/steering_wheel_base.h"

namespace pf {
class AudioSource;
}

namespace pinfall {

/// The dragged wheel that reports a fraction.
class SteeringWheel final : public SteeringWheelBase {
 public:
  /// Every audio source of this object (the turning sound may be layered).
  std::vector<pf::Ref<pf::AudioSource>> audioSource;
  /// Hears the turn fraction, at start and every frame of a drag.
  pf::CallbackList<float> SteeringWheelChangedCallback;
  /// A finger went down on the wheel.
  pf::CallbackList<> SteeringWheelDown;
  /// The finger let go.
  pf::CallbackList<> SteeringWheelUp;

  void OnCreate() override;

 protected:
  float LimitDragged(float dragged) const override;
  void Announce(float z, bool atStart) override;
  void SoundPlayLooping() override;
  void SoundResume() override;
  void SoundPause() override;
  void SoundStop() override;
  void WheelDown() override { SteeringWheelDown.Invoke(); }
  void WheelUp() override { SteeringWheelUp.Invoke(); }
};

}  // namespace pinfall
