/*
 * Flips trapAttk on a repeating timer with no initial delay and passes the new state to the trap,
 * if there is one.
 */
#include "game/level/traps/group_fire_153.h"

#include "engine/data/component_registry.h"
#include "game/level/traps/trap_fire_lv76.h"

namespace pinfall {

void GroupFire153::OnStart() {
  InvokeRepeating(
      [this] {
        // The flip precedes the call, so a starting value of false sends true first.
        trapAttk = !trapAttk;
        if (TrapFireLv76* trap = Trap1.Get()) trap->OnChangeDragonAttack(trapAttk);
      },
      0.0f, kPeriod);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GroupFire153) {
  using pinfall::GroupFire153;
  return pf::Describe<GroupFire153>("GroupFire153")
      .Field("Trap1", &GroupFire153::Trap1)
      .Field("trapAttk", &GroupFire153::trapAttk);
}
