/*
 * Finds the Rigidbody2D once at creation if none is set, then overwrites its velocity with
 * SpeedMove on each update.
 */
#include "game/level/decorations/bough_lv272.h"

#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void boughLv272::OnCreate() {
  if (!rigidbody2D.Get()) rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
}

void boughLv272::OnUpdate() {
  pf::Rigidbody2D* body = rigidbody2D.Get();
  // A NaN or infinite component skips the write, so the body keeps the velocity it already had.
  if (!body || !std::isfinite(SpeedMove.x) || !std::isfinite(SpeedMove.y)) return;
  body->SetVelocity(SpeedMove);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::boughLv272) {
  using pinfall::boughLv272;
  return pf::Describe<boughLv272>("boughLv272")
      .Field("SpeedMove", &boughLv272::SpeedMove)
      .Field("rigidbody2D", &boughLv272::rigidbody2D);
}
