/*
 * Maps a collider to its fluid particle and spawns pooled effects, so callers can pass in whatever
 * collider they touched without checking its kind first.
 */
#include "game/level/fluids/fluid_rules.h"

#include "engine/fluid/fluid_particle.h"
#include "engine/physics/collider_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"
#include "game/core/game_manager.h"

namespace pinfall {

pf::FluidParticle* ParticleOf(pf::Collider2D& collider) {
  return collider.gameObject().GetComponent<pf::FluidParticle>();
}

void SwitchOffParticle(pf::Collider2D& collider) {
  if (pf::FluidParticle* p = ParticleOf(collider)) p->SwitchOff();
}

void EndParticle(pf::Collider2D& collider) {
  if (pf::FluidParticle* p = ParticleOf(collider)) {
    p->SetLifeTime(0.0f);
    p->SwitchOff();
  }
}

// The view does not own the manager's text, so use it at once rather than store it.
std::string_view SmokeLavaWaterPath() {
  const GameManager* manager = GameManager::Instance.Get();
  return manager ? std::string_view(manager->FxSmokeLavaWater) : std::string_view("Fx/FxSmokeLavaWater");
}

std::string_view SmokeLavaPath() {
  const GameManager* manager = GameManager::Instance.Get();
  return manager ? std::string_view(manager->FxSmokeLava) : std::string_view("Fx/FxSmokeLava");
}

void SpawnFluidEffect(pf::Behaviour& from, std::string_view (*pick)(), pf::Vec2 position, float seconds) {
  pf::ObjectPool* pool = from.engine().GetSystem<pf::ObjectPool>();
  if (!pool) return;
  // The path is picked at spawn time, so it follows whichever manager exists at that moment.
  pf::GameObject* fx = pool->Spawn(pick(), position);
  // A delay of 0 is still passed to the pool; a negative one skips the return.
  if (fx && seconds >= 0.0f) pool->Return(*fx, seconds);
}

}  // namespace pinfall
