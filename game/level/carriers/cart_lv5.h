// CartLv5: a cart that rolls away with a look-alike of the hero in it (dressed in the
// player's skin) while the real hero is hidden; at a spring it hands the real hero
// back at the look-alike's place with the cart's speed, and in lava it is lost with a
// puff of smoke. The level's script starts the roll.
#pragma once

#include <any>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace pf

namespace pinfall {

/// The cart with the look-alike hero.
class CartLv5 final : public pf::Behaviour {
 public:
  /// The cart's own audio source, or null.
  pf::Ref<pf::AudioSource> audioSource;
  /// The cart's body, found on this object when created.
  pf::Ref<pf::Rigidbody2D> body;
  /// The cart is rolling.
  bool IsRun = false;
  /// Rolling speed along X, units per second.
  float SpeedMove = 0.0f;
  /// The look-alike hero riding in the cart.
  pf::Ref<pf::GameObject> HeroFake;
  /// The wheels.
  pf::Ref<pf::Transform> CartWheel1;
  pf::Ref<pf::Transform> CartWheel2;

  /// Puts the look-alike in the cart and hides the real hero.
  void Init();
  /// Dresses the look-alike in the player's current skin.
  void InitSkin(const std::any& = {});

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void HandOverHero();
  void SinkInLava();
  bool listening_ = false;
};

}  // namespace pinfall
