/*
 * Burns a loose coin or gem on contact with lava, leaving pooled smoke at its place for
 * kSmokeSeconds.
 */
#include "game/hero/item_coin_gem.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"

namespace pinfall {

void ItemCoinGem::OnTriggerBegin(pf::Collider2D& other) {
  // Several lava drops may land in the same step; the coin burns once.
  if (!other.gameObject().CompareTag(GameConfig::Lava) || gameObject().IsPendingDestroy()) return;
  if (pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>()) {
    // With no live GameManager the built-in effect path stands in for the configured one.
    const GameManager* manager = GameManager::Instance.Get();
    if (pf::GameObject* smoke = pool->Spawn(manager ? manager->FxSmokeLava : "Fx/FxSmokeLava", transform().position()))
      pool->Return(*smoke, kSmokeSeconds);
  }
  // Outside the pool check, so the coin goes even where no pool exists to show smoke.
  gameObject().world().Destroy(gameObject());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ItemCoinGem) { return pf::Describe<pinfall::ItemCoinGem>("ItemCoinGem"); }
