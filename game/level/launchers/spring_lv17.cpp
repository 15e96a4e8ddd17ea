/*
 * Notes the rock ball as it comes and goes, then throws it and the hero when Launch runs. The two
 * are independent: either is thrown without the other, and with neither present Launch moves
 * nothing.
 */
#include "game/level/launchers/spring_lv17.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void SpringLv17::OtherIn(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::RockBall)) RockBall = other.attachedRigidbody();
}

void SpringLv17::OtherOut(pf::Collider2D& other) {
  // Only the noted ball clears the note. If a second ball has replaced the first, the first one
  // leaving changes nothing.
  if (other.gameObject().CompareTag(GameConfig::RockBall) && RockBall.Get() == other.attachedRigidbody()) RockBall = {};
}

void SpringLv17::Launch() {
  // The controller can be reached wherever the hero is, so haveHero decides whether he is thrown.
  if (haveHero)
    if (HeroController* hero = HeroController::Instance.Get()) LaunchHero(*hero, /*upright=*/true);
  if (pf::Rigidbody2D* ball = RockBall.Get()) ball->SetVelocity(Direct);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SpringLv17) {
  using pinfall::SpringLv17;
  return pf::Describe<SpringLv17>("SpringLv17")
      .Inherits<pinfall::DirectionalSpring>()
      .Field("RockBall", &SpringLv17::RockBall);
}
