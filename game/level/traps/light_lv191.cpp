/*
 * Makes the light a child of the hero when it starts; if no hero exists then, it keeps its own
 * parent.
 */
#include "game/level/traps/light_lv191.h"

#include "engine/data/component_registry.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void LightLv191::OnStart() {
  if (HeroController* hero = HeroController::Instance.Get()) transform().SetParent(&hero->transform());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::LightLv191) { return pf::Describe<pinfall::LightLv191>("LightLv191"); }
