/*
 * Runs a repeating timer whose flips give two traps opposite states, both taken from one flag, so
 * a flip never lights the two together.
 */
#include "game/level/traps/group_fire_lv141.h"

#include "engine/data/component_registry.h"
#include "game/hero/hero_controller.h"
#include "game/level/traps/trap_fire_lv76.h"

namespace pinfall {

void GroupFireLv141::OnStart() {
  timer_ = InvokeRepeating([this] { Flip(); }, 0.0f, kPeriod);
}

void GroupFireLv141::Flip() {
  // Without a hero the level is not over, so the traps keep alternating.
  if (const HeroController* hero = HeroController::Instance.Get(); hero && (hero->IsDie() || hero->IsWin())) {
    CancelInvoke(timer_);
    return;
  }
  // With the flag clear at the start, the flip at 0 seconds lights Trap1 and the one at 3 seconds
  // lights Trap2; a flag set in the scene swaps them.
  trap1Attk = !trap1Attk;
  if (TrapFireLv76* first = Trap1.Get()) first->OnChangeDragonAttack(trap1Attk);
  if (TrapFireLv76* second = Trap2.Get()) second->OnChangeDragonAttack(!trap1Attk);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GroupFireLv141) {
  using pinfall::GroupFireLv141;
  return pf::Describe<GroupFireLv141>("GroupFireLv141")
      .Field("Trap1", &GroupFireLv141::Trap1)
      .Field("Trap2", &GroupFireLv141::Trap2)
      .Field("trap1Attk", &GroupFireLv141::trap1Attk);
}
