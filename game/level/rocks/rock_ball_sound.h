// RockBallSound: the rumble of a rolling rock ball. It sounds only while the ball rolls
// sideways and is not falling fast, so a ball at rest or dropping through the air is
// silent; the hero's touch starts it again from the beginning. Put it on a "RockBall"
// with a looping AudioSource and a Rigidbody2D; either may be missing, and then the ball
// is silent. The rock templates carry a slightly larger trigger ring tagged "RockBall":
// it meets the hero a step before the solid ball does, while the ball is still falling
// fast, so a rock dropped on his head is judged at its falling speed.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Rigidbody2D;
}  // namespace pf

namespace pinfall {

/// The rolling sound of a rock ball.
class RockBallSound final : public pf::Behaviour {
 public:
  /// Faster than this downwards or upwards (units per second), the ball is falling.
  static constexpr float kFallingSpeed = 2.0f;
  /// Slower than this sideways, the ball is not rolling.
  static constexpr float kRollingSpeed = 0.1f;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  pf::Ref<pf::AudioSource> audio_;
  pf::Ref<pf::Rigidbody2D> body_;
  bool haveAudio_ = false;
  bool haveBody_ = false;
};

}  // namespace pinfall
