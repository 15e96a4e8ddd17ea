// SpringLv5: the cart spring. When the level's cart (CartLv5) is in its trigger, firing
// sends the cart flying at DirectCartLv5, stops the cart driving itself, and throws the
// hero at Direct wherever he is (the cart has just handed him back at the spring);
// without the cart it throws the hero only when he is in the trigger. The thrown hero is
// set upright, taken off whatever carried him and unlocked first. See
// directional_spring.h for the shared fields.
//
// Fields: DirectCartLv5 (the cart's launch velocity; (2, 6) by default), CartLv5 (the
// cart in the trigger, noted by the trigger from colliders tagged "CartLv5").
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/ref.h"
#include "game/level/launchers/directional_spring.h"

namespace pinfall {

class CartLv5;

/// The cart and hero spring.
class SpringLv5 final : public DirectionalSpring {
 public:
  /// Launch velocity of the cart.
  pf::Vec2 DirectCartLv5{2, 6};
  /// The cart in the trigger, or none.
  pf::Ref<::pinfall::CartLv5> CartLv5;

 private:
  void Launch() override;
  void OtherIn(pf::Collider2D& other) override;
  void OtherOut(pf::Collider2D& other) override;
};

}  // namespace pinfall
