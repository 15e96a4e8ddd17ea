/*
 * Shares the two steps that bubbles have in common: hanging a rider and showing the burst.
 */
#include "game/level/pipes/bubble_carry.h"

#include "engine/pool/object_pool.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/core/game_manager.h"

namespace pinfall::bubble_carry {

void HoldBelow(pf::Transform& rider, pf::Transform& bubble) {
  rider.SetParent(&bubble);
  // Set after the parenting, because the offset is measured from the bubble.
  rider.SetLocalPosition(kRiderOffset);
}

void BreakEffect(pf::Engine& engine, pf::Vec2 position) {
  pf::ObjectPool* pool = engine.GetSystem<pf::ObjectPool>();
  if (!pool) return;
  const GameManager* manager = GameManager::Instance.Get();
  // Without a game manager a fixed effect path is used. A failed spawn schedules no return.
  if (pf::GameObject* fx = pool->Spawn(manager ? manager->FxBreakBubble : "Fx/FxBreakBubble", position))
    pool->Return(*fx, kBreakSeconds);
}

}  // namespace pinfall::bubble_carry
