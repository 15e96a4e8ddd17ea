/*
 * Casts one segment and plants the flag at the hit; a miss returns before anything changes, so a
 * hidden flag stays hidden.
 */
#include "game/hero/flag_controller.h"

#include "engine/data/component_registry.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void FlagController::SetPossition(pf::Vec2 possHitStart, pf::Vec2 possHitEnd) {
  const pf::RaycastHit2D hit = pf::Physics2D::Linecast(possHitStart, possHitEnd, LayerHit);
  if (!hit) return;
  transform().SetPosition(hit.point);
  // Depth is local, thus relative to the flag's parent.
  transform().SetLocalZ(0);
  gameObject().SetActive(true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::FlagController) {
  return pf::Describe<pinfall::FlagController>("FlagController").Field("LayerHit", &pinfall::FlagController::LayerHit);
}
