/*
 * Starts a routine that turns the effect object on, waits, then turns the ground object off. Each
 * ref is resolved at the moment it is used, so a missing effect does not keep the ground from
 * going.
 */
#include "game/level/breakables/ground_break_default.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

namespace {
constexpr float kCrumbleSeconds = 0.3f;
}

// Returns before the ground goes, so callers must not count on it being away yet.
void GroundBreakDefault::GroundBreakDone() { StartRoutine(Break()); }

pf::Routine GroundBreakDefault::Break() {
  if (pf::GameObject* fx = FxGroundBreack.Get()) fx->SetActive(true);
  co_await pf::Wait(kCrumbleSeconds);
  if (pf::GameObject* ground = GroundBreack.Get()) ground->SetActive(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GroundBreakDefault) {
  using pinfall::GroundBreakDefault;
  return pf::Describe<GroundBreakDefault>("GroundBreakDefault")
      .Field("GroundBreack", &GroundBreakDefault::GroundBreack)
      .Field("FxGroundBreack", &GroundBreakDefault::FxGroundBreack)
      .Operation("GroundBreakDone", &GroundBreakDefault::GroundBreakDone);
}
