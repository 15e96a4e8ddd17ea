/*
 * Plays a timed change of scene objects: the effect appears, the ground goes, then stone takes the
 * place of water and lava. GroundBreak starts the routine and returns at once, and Show skips
 * references that are empty.
 */
#include "game/level/controllers/level230_controller.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

namespace {
void Show(const pf::Ref<pf::GameObject>& object, bool shown) {
  if (pf::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void Level230Controller::GroundBreak() { StartRoutine(Break()); }

pf::Routine Level230Controller::Break() {
  Show(FxGroundBreack, true);
  co_await pf::Wait(kGroundGoes);
  Show(GroundBreack, false);
  // This wait counts from the ground's removal, so the stone comes 0.2 + 0.3 = 0.5 s after the
  // call.
  co_await pf::Wait(kStoneSets);
  // The three switches share one step with no wait between them, so stone and liquid are swapped
  // together.
  Show(StoneLava, true);
  Show(Water, false);
  Show(Lava, false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Level230Controller) {
  using pinfall::Level230Controller;
  return pf::Describe<Level230Controller>("Level230Controller")
      .Field("Water", &Level230Controller::Water)
      .Field("Lava", &Level230Controller::Lava)
      .Field("StoneLava", &Level230Controller::StoneLava)
      .Field("GroundBreack", &Level230Controller::GroundBreack)
      .Field("FxGroundBreack", &Level230Controller::FxGroundBreack)
      .Operation("GroundBreak", &Level230Controller::GroundBreak);
}
