/*
 * Notes the cart from the trigger events and picks between two launches: cart and hero together,
 * or the hero alone. The cart's presence is enough to throw the hero, while without it haveHero
 * must be set. The release of the hero is written out here instead of going through LaunchHero.
 */
#include "game/level/launchers/spring_lv5.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"
#include "game/level/carriers/cart_lv5.h"

namespace pinfall {

namespace {
::pinfall::CartLv5* CartOf(const pf::Collider2D& other) {
  if (!other.gameObject().CompareTag(GameConfig::CartLv5)) return nullptr;
  return other.gameObject().GetComponentInParent<::pinfall::CartLv5>();
}
}  // namespace

void SpringLv5::OtherIn(pf::Collider2D& other) {
  // The leading :: is needed: inside this class, plain CartLv5 names the member and hides the
  // type.
  if (::pinfall::CartLv5* cart = CartOf(other)) CartLv5 = cart;
}

void SpringLv5::OtherOut(pf::Collider2D& other) {
  // Another cart leaving does not clear the noted one.
  if (::pinfall::CartLv5* cart = CartOf(other); cart && cart == CartLv5.Get()) CartLv5 = {};
}

void SpringLv5::Launch() {
  ::pinfall::CartLv5* cart = CartLv5.Get();
  if (cart) {
    if (pf::Rigidbody2D* body = cart->body.Get()) body->SetVelocity(DirectCartLv5);
    cart->SetEnabled(false);
  } else if (!haveHero) {
    return;
  }
  HeroController* hero = HeroController::Instance.Get();
  // By now a noted cart has already been sent off, so it flies even when no hero exists.
  if (!hero) return;
  hero->transform().SetLocalRotation(0);
  hero->transform().SetParent(nullptr);
  // Parent and lock are both cleared before the throw, so he starts it free of his carrier.
  hero->UnLockMove();
  hero->AddForceFriction(Direct);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SpringLv5) {
  using pinfall::SpringLv5;
  return pf::Describe<SpringLv5>("SpringLv5")
      .Inherits<pinfall::DirectionalSpring>()
      .Field("DirectCartLv5", &SpringLv5::DirectCartLv5)
      .Field("CartLv5", &SpringLv5::CartLv5);
}
