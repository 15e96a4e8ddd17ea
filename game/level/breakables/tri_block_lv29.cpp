/*
 * Trigger events keep a flag for the hero's presence, and a rock ball that enters while it is set
 * pushes the hero through the shared HeroController. Order matters: a ball already inside when the
 * hero arrives does nothing until it enters again.
 */
#include "game/level/breakables/tri_block_lv29.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void TriBlockLv29::OnTriggerBegin(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::Hero)) {
    haveHero = true;
    return;
  }
  if (!other.gameObject().CompareTag(GameConfig::RockBall) || !haveHero) return;
  // The throw leaves haveHero set, so another ball entering before the hero leaves throws again.
  if (HeroController* hero = HeroController::Instance.Get()) hero->AddForceFriction(AdForceHero);
}

void TriBlockLv29::OnTriggerEnd(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::Hero)) haveHero = false;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TriBlockLv29) {
  using pinfall::TriBlockLv29;
  return pf::Describe<TriBlockLv29>("TriBlockLv29")
      .Field("AdForceHero", &TriBlockLv29::AdForceHero)
      .Field("haveHero", &TriBlockLv29::haveHero);
}
