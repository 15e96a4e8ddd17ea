/*
 * Repeats a timed spawn that takes pooled walkers at this object's own position.
 */
#include "game/level/monsters/spawn_monster_lv53.h"

#include "engine/data/component_registry.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void SpawnMonsterLv53::OnStart() {
  InvokeRepeating([this] { Spawn(); }, 0, TimeSpawn);
}

void SpawnMonsterLv53::Spawn() {
  // A missing hero does not stop the walkers, since the test needs a hero that has won or died.
  // The repeat keeps running meanwhile, so each round asks again.
  if (const HeroController* hero = HeroController::Instance.Get(); hero && (hero->IsWin() || hero->IsDie())) return;
  if (pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>()) pool->Spawn(Monster53, transform().position(), 0);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SpawnMonsterLv53) {
  using pinfall::SpawnMonsterLv53;
  return pf::Describe<SpawnMonsterLv53>("SpawnMonsterLv53")
      .Field("Monster53", &SpawnMonsterLv53::Monster53)
      .Field("TimeSpawn", &SpawnMonsterLv53::TimeSpawn);
}
