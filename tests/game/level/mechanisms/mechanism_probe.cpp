/*
 * Registers the probe's recording methods under the names that scene text uses to call them, such
 * as MechanismProbe.Bool in a button's event list.
 */
#include "tests/game/level/mechanisms/mechanism_probe.h"

#include "engine/data/component_registry.h"

PF_REGISTER_COMPONENT(pinfall::test::MechanismProbe) {
  using pinfall::test::MechanismProbe;
  return pf::Describe<MechanismProbe>("MechanismProbe")
      .Operation("Bool", &MechanismProbe::Bool)
      .Operation("Float", &MechanismProbe::Float)
      .Operation("Down", &MechanismProbe::Down)
      .Operation("Up", &MechanismProbe::Up);
}
