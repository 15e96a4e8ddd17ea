// TrapFire: what every fire trap shares: a hazard zone tagged "Fire" and its flame
// effect, shown and hidden together. The traps themselves decide when; buttons, switches
// and the fire timers flip them through OnChangeDragonAttack.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
}

namespace pinfall {

/// Base of the fire traps: the switch itself, no start-up of its own.
class TrapFire : public pf::Behaviour {
 public:
  /// The fire's hazard zone, tagged "Fire"; may be absent.
  pf::Ref<pf::GameObject> BoxFire;
  /// The flame effect; may be absent.
  pf::Ref<pf::GameObject> FxFire;
  /// The fire starts burning.
  bool OnAttackAwake = false;

  /// Shows the zone and the flames when `attack` is true, hides both when false.
  void OnChangeDragonAttack(bool attack);
};

}  // namespace pinfall
