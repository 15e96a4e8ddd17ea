/*
 * Registers the plain held arrow, which takes its release from HeldStoneArrow unchanged.
 */
#include "game/level/traps/stone_arrow_lv91.h"

#include "engine/data/component_registry.h"

PF_REGISTER_COMPONENT(pinfall::Stone_arrowLv91) {
  return pf::Describe<pinfall::Stone_arrowLv91>("Stone_arrowLv91").Inherits<pinfall::HeldStoneArrow>();
}
