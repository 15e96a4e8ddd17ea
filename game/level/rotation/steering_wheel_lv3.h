// SteeringWheelLv3: a two-sided dragged wheel. Any motion of the finger with a vertical
// part turns it a fixed ten degrees a frame (times its multiplier), and it reports how
// far it is turned towards the end on its current side together with the side: (f, true)
// past zero towards the range's second end, (f, false) towards its first. Quiet at start.
#pragma once

#include "engine/data/callback_list.h"
#include "game/level/rotation/steering_wheel_base.h"

namespace pf {
class AudioSource;
}

namespace pinfall {

/// The two-sided dragged wheel.
class SteeringWheelLv3 final : public SteeringWheelBase {
 public:
  /// This object's audio source, found when created; may be absent.
  pf::Ref<pf::AudioSource> audioSource;
  bool _isaudioSourceNotNull = false;
  /// Hears (fraction towards the current side's end, the side is the positive one).
  pf::CallbackList<float, bool> SteeringWheelChangedCallback;

  /// Degrees one frame of vertical motion turns the wheel.
  static constexpr float kStepDegrees = 10.0f;

  void OnCreate() override;

 protected:
  float StepAngle(pf::Vec2, pf::Vec2, pf::Vec2) const override { return kStepDegrees; }
  void Announce(float z, bool atStart) override;
  void SoundPlayLooping() override;
  void SoundResume() override;
  void SoundPause() override;
  void SoundStop() override;
};

}  // namespace pinfall
