/*
 * Registers SpringLv4 with the fields of DirectionalSpring and none of its own.
 */
#include "game/level/launchers/spring_lv4.h"

#include "engine/data/component_registry.h"

PF_REGISTER_COMPONENT(pinfall::SpringLv4) {
  return pf::Describe<pinfall::SpringLv4>("SpringLv4").Inherits<pinfall::DirectionalSpring>();
}
