/*
 * Sends the path-finding agent toward the hero again on every update until he has won or died. Its
 * own guards replace the base ones: a shown effect or a won level stops a contact from starting a
 * sting, and a locked hero blocks the routine.
 */
#include "game/level/bees/bee_lv116.h"

#include "engine/data/component_registry.h"
#include "engine/nav/nav_agent_2d.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void BeeLv116::OnStart() { PlayIdle(); }

void BeeLv116::OnUpdate() {
  const HeroController* hero = HeroController::Instance.Get();
  if (!hero || HeroGone(*hero)) return;
  const pf::Vec2 destination = HeroPoint(*hero, kAimLift);
  FaceToward(destination);
  if (pf::NavAgent2D* agent = Agent()) agent->SetDestination(destination);
}

bool BeeLv116::MayStartSting(const HeroController& hero) const { return !StingShown() && !hero.IsWin(); }

bool BeeLv116::StingBlocked(const HeroController& hero) const { return StingShown() || hero.IsLock; }

// BeeAttack asks StingBlocked before calling this, so the lock set here cannot stop the sting
// under way.
void BeeLv116::FreezeHero(HeroController& hero) {
  hero.AutoStop();
  hero.IsLock = true;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BeeLv116) {
  return pf::Describe<pinfall::BeeLv116>("BeeLv116").Inherits<pinfall::SingleBee>();
}
