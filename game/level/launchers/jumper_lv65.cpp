/*
 * Feeds the shared bounce of JumperBase a velocity that SetForce can swap at any time; a landing
 * uses the one held at that moment.
 */
#include "game/level/launchers/jumper_lv65.h"

#include "engine/data/component_registry.h"

namespace pinfall {

void JumperLv65::OnCreate() {
  // The base finds the skeleton here; without this call the bounce would play no animation.
  JumperBase::OnCreate();
  AddVeclocity = force2;
}

void JumperLv65::SetForce(bool t) { AddVeclocity = t ? force1 : force2; }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::JumperLv65) {
  using pinfall::JumperLv65;
  return pf::Describe<JumperLv65>("JumperLv65")
      .Field("animation", &JumperLv65::animation)
      .Field("AddTagTrigger", &JumperLv65::AddTagTrigger)
      .Field("force1", &JumperLv65::force1)
      .Field("force2", &JumperLv65::force2)
      .Field("AddVeclocity", &JumperLv65::AddVeclocity)
      .Operation("SetForce", &JumperLv65::SetForce);
}
