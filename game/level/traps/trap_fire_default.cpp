/*
 * Lights the fire at start if OnAttackAwake is set; otherwise the zone and flames stay as they
 * were.
 */
#include "game/level/traps/trap_fire_default.h"

#include "engine/data/component_registry.h"

namespace pinfall {

void TrapFireDefault::OnStart() {
  if (OnAttackAwake) OnChangeDragonAttack(true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TrapFireDefault) {
  return pf::Describe<pinfall::TrapFireDefault>("TrapFireDefault").Inherits<pinfall::TrapFire>();
}
