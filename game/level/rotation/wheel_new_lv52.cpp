/*
 * Sets the hero's gravity scale once, when the level starts; if there is no hero instance at that
 * moment, nothing is set.
 */
#include "game/level/rotation/wheel_new_lv52.h"

#include "engine/data/component_registry.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void wheel_newLv52::OnStart() {
  if (HeroController* hero = HeroController::Instance.Get()) hero->SetGravityScaleHero(kHeroGravityScale);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::wheel_newLv52) { return pf::Describe<pinfall::wheel_newLv52>("wheel_newLv52"); }
