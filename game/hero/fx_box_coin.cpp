/*
 * Ends the coin effect by spawning its text while the effect still holds its position, then giving
 * the effect back.
 */
#include "game/hero/fx_box_coin.h"

#include "engine/data/component_registry.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_manager.h"

namespace pinfall {

void FxBoxCoin::EndAnimation() {
  pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>();
  // Without a pool the effect cannot be reused, so it is destroyed and no text appears.
  if (!pool) {
    gameObject().world().Destroy(gameObject());
    return;
  }
  const GameManager* manager = GameManager::Instance.Get();
  if (pf::GameObject* text = pool->Spawn(manager ? manager->FxTextCoin : "Fx/FxTextCoin", transform().position()))
    pool->Return(*text, kTextSeconds);
  // Comes last because the spawn reads this object's position.
  pool->Return(gameObject());
}

}  // namespace pinfall

// The effect's animation reaches EndAnimation by name through the registry.
PF_REGISTER_COMPONENT(pinfall::FxBoxCoin) {
  return pf::Describe<pinfall::FxBoxCoin>("FxBoxCoin").Operation("EndAnimation", &pinfall::FxBoxCoin::EndAnimation);
}
