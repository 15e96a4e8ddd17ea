/*
 * Takes an arrow from the engine's object pool by its template path, at the launcher's position
 * and rotation, and activates it. Without a pool, or when the pool hands back nothing, the call
 * has no effect.
 */
#include "game/level/traps/spawn_stone_arrow.h"

#include "engine/data/component_registry.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

void SpawnStoneArrow::SpawnArrow() {
  pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>();
  if (!pool) return;
  if (pf::GameObject* arrow = pool->Spawn(StoneArrow, transform().position(), transform().rotation()))
    arrow->SetActive(true);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SpawnStoneArrow) {
  using pinfall::SpawnStoneArrow;
  return pf::Describe<SpawnStoneArrow>("SpawnStoneArrow")
      .Field("StoneArrow", &SpawnStoneArrow::StoneArrow)
      .Operation("SpawnArrow", &SpawnStoneArrow::SpawnArrow);
}
