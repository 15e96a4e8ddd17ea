/*
 * Shared steps for bubbles: hanging a rider, setting the flight velocity from rise and wind, and
 * showing a pooled burst.
 */
#include "game/level/pipes/bubble_carry.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/game_manager.h"
#include "game/level/wind/wind_drift.h"

namespace pinfall::bubble_carry {

void HoldBelow(pf::Transform& rider, pf::Transform& bubble) {
  rider.SetParent(&bubble);
  rider.SetLocalPosition(kRiderOffset);
}

void Fly(pf::Rigidbody2D& body, WindDrift& wind, float riseSpeed) {
  pf::Engine& engine = body.engine();
  // Read before Step updates the wind state. When the drift falls to zero after a blown step, a
  // waiting bubble still gets one zero velocity below and stops instead of coasting.
  const bool wasBlown = wind.velocity.x != 0 || wind.velocity.y != 0;
  const pf::Vec2 drift =
      wind.Step(engine, body.transform().position(), body.gameObject().layer(), body.mass(), engine.time().deltaTime());
  // A waiting bubble out of the wind is left alone, so whatever else moves it still may.
  if (riseSpeed == 0 && !wasBlown && drift.x == 0 && drift.y == 0) return;
  body.SetVelocity(pf::Vec2{0, riseSpeed} + drift);
}

void BreakEffect(pf::Engine& engine, pf::Vec2 position) {
  pf::ObjectPool* pool = engine.GetSystem<pf::ObjectPool>();
  // Without a pool the bubble simply pops with no effect; without a GameManager the fixed template
  // path is used.
  if (!pool) return;
  const GameManager* manager = GameManager::Instance.Get();
  if (pf::GameObject* fx = pool->Spawn(manager ? manager->FxBreakBubble : "Fx/FxBreakBubble", position))
    pool->Return(*fx, kBreakSeconds);
}

}  // namespace pinfall::bubble_carry
