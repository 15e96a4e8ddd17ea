// CartLv25: a cart that takes the hero in when the hero touches it, rolls to the end of
// its track, tips over with a bounce and throws the hero out. Every new touch starts
// the ride again from where the cart stands.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class Transform;
}  // namespace pf

namespace pinfall {

class TankChain;

/// The tipping cart.
class CartLv25 final : public pf::Behaviour {
 public:
  /// The seat the hero is put in.
  pf::Ref<pf::Transform> Cart;
  /// Local X where the ride ends.
  float PossMoveX = 0.0f;
  /// The running ride, or none.
  pf::Tween barTween;
  /// A chain stopped when the ride starts, or null.
  pf::Ref<TankChain> tankChain;
  /// The wheels.
  pf::Ref<pf::Transform> CartWheel1;
  pf::Ref<pf::Transform> CartWheel2;
  /// Ride sound, or null.
  pf::Ref<pf::AudioSource> audioSource;

  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  pf::Routine Ride();
  pf::RoutineHandle ride_;
};

}  // namespace pinfall
