/*
 * Opens a latch that then releases a cart, and switches a pipe entry on or off. The two operations
 * share no state: Box_MachineClick hands the cart over through the end of the latch's tween, while
 * Pipein acts at once.
 */
#include "game/level/controllers/game_controller_lv5.h"

#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/hero/hero_controller.h"
#include "game/level/carriers/cart_lv5.h"

namespace pinfall {

void GameControllerLv5::Box_MachineClick() {
  // A second click replaces the swing under way, so the cart waits for the newer one to finish.
  TweenLatchRotation.Kill();
  pf::Transform* latch = Latch.Get();
  // Without a latch there is no tween to complete, so the cart is not started either.
  if (!latch) return;
  TweenLatchRotation = pf::Tweens::RotateLocal(*latch, kLatchOpen, kLatchSeconds).OnComplete([this] {
    if (pinfall::CartLv5* cart = CartLv5.Get()) cart->IsRun = true;
  });
}

void GameControllerLv5::Pipein(bool active) {
  // The argument is inverted for both parts: Pipein(true) turns the collider off and hides the
  // effect, Pipein(false) brings both back.
  if (pf::BoxCollider2D* mouth = PipeinCollider.Get()) mouth->SetEnabled(!active);
  if (pf::GameObject* fx = FxPipein.Get()) fx->SetActive(!active);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GameControllerLv5) {
  using pinfall::GameControllerLv5;
  return pf::Describe<GameControllerLv5>("GameControllerLv5")
      .Field("HeroController", &GameControllerLv5::HeroController)
      .Field("Latch", &GameControllerLv5::Latch)
      .Field("CartLv5", &GameControllerLv5::CartLv5)
      .Field("PipeinCollider", &GameControllerLv5::PipeinCollider)
      .Field("FxPipein", &GameControllerLv5::FxPipein)
      .Operation("Box_MachineClick", &GameControllerLv5::Box_MachineClick)
      .Operation("Pipein", &GameControllerLv5::Pipein);
}
