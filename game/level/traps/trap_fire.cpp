/*
 * Switches a fire's hazard zone and flames together, skipping whichever is absent. OnAttackAwake
 * is not read here: the derived traps check it as they start up and call the switch themselves.
 */
#include "game/level/traps/trap_fire.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void TrapFire::OnChangeDragonAttack(bool attack) {
  if (pf::GameObject* zone = BoxFire.Get()) zone->SetActive(attack);
  if (pf::GameObject* flames = FxFire.Get()) flames->SetActive(attack);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TrapFire) {
  using pinfall::TrapFire;
  return pf::Describe<TrapFire>("TrapFire")
      .Field("BoxFire", &TrapFire::BoxFire)
      .Field("FxFire", &TrapFire::FxFire)
      .Field("OnAttackAwake", &TrapFire::OnAttackAwake)
      .Operation("OnChangeDragonAttack", &TrapFire::OnChangeDragonAttack);
}
