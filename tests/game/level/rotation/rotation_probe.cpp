/*
 * Registers RotationProbe as a component that scene text can create, with its four recording
 * methods callable by name from callback lists.
 */
#include "tests/game/level/rotation/rotation_probe.h"

#include "engine/data/component_registry.h"

PF_REGISTER_COMPONENT(pinfall::test::RotationProbe) {
  using pinfall::test::RotationProbe;
  return pf::Describe<RotationProbe>("RotationProbe")
      .Operation("Float", &RotationProbe::Float)
      .Operation("FloatBool", &RotationProbe::FloatBool)
      .Operation("Down", &RotationProbe::Down)
      .Operation("Up", &RotationProbe::Up);
}
