// WoodpeckerAnimController: a woodpecker that flies between two spots on a branch on its
// own timer: 2 s after the level starts and every 5 s after, it turns, calls and flies
// to the other spot.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The woodpecker on its timer.
class WoodpeckerAnimController final : public pf::Behaviour {
 public:
  /// Seconds before the first flight, then between flights.
  static constexpr float kFirstFlightSeconds = 2.0f;
  static constexpr float kFlightPeriodSeconds = 5.0f;

  /// The two local x positions (editor-set).
  float PossIn = 0.0f;
  float PossOut = 0.0f;
  /// Seconds of a flight.
  float MoveTime = 0.2f;
  /// Animation names (editor-set).
  std::string fly;
  std::string idle;
  /// Current side; the first flight clears it and goes to PossOut.
  bool isLeft = true;

  /// Faces right (scale x 1) for the left side, left otherwise; calls and flies.
  void SetAnimationFly(bool isLeft);
  /// Calls and rests.
  void SetAnimationIdle();
  /// Flies to PossIn (true) or PossOut (false).
  void ChangInOutBool(bool t);

  void OnCreate() override;
  void OnStart() override;

 private:
  void Flight();

  pf::Ref<pf::SkeletonAnimation> skeleton_;
  pf::Ref<pf::AudioSource> sound_;
  pf::Tween move_;
};

}  // namespace pinfall
