// SteeringWheelLv5: a dragged wheel that reports the fraction it is turned, like
// SteeringWheel, but keeps counting a drag past an end: the finger must come back the
// whole excess before the wheel moves again. Its one audio source is required.
#pragma once

#include "engine/data/callback_list.h"
#include "game/level/rotation/steering_wheel_base.h"

namespace pf {
class AudioSource;
}

namespace pinfall {

/// The dragged wheel whose drag past an end must be undone.
class SteeringWheelLv5 final : public SteeringWheelBase {
 public:
  /// The turning sound (scene-set).
  pf::Ref<pf::AudioSource> audioSource;
  /// Hears the turn fraction, at start and every frame of a drag.
  pf::CallbackList<float> SteeringWheelChangedCallback;

  void OnCreate() override;

 protected:
  void Announce(float z, bool atStart) override;
  void SoundPlayLooping() override;
  void SoundResume() override;
  void SoundPause() override;
  void SoundStop() override;
};

}  // namespace pinfall
