/*
 * Moves the arrow along its up axis by setting its position every frame, and hands it back to the
 * object pool on Despawn.
 */
#include "game/level/traps/stone_arrow_default.h"

#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

void StoneArrowDefault::OnUpdate() {
  pf::Transform& t = transform();
  // Scaled by frame time, so speed does not depend on frame rate: Speed 5 over a 0.02 second frame
  // moves 0.1 units.
  const float distance = Speed * engine().time().deltaTime();
  const pf::Vec2 up = t.up();
  const pf::Vec2 at = t.position();
  t.SetPosition({at.x + up.x * distance, at.y + up.y * distance});
}

void StoneArrowDefault::Despawn() {
  if (pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>()) pool->Return(gameObject());
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::StoneArrowDefault) {
  using pinfall::StoneArrowDefault;
  return pf::Describe<StoneArrowDefault>("StoneArrowDefault")
      .Field("rigidbody2D", &StoneArrowDefault::rigidbody2D)
      .Field("Speed", &StoneArrowDefault::Speed)
      .Operation("Despawn", &StoneArrowDefault::Despawn);
}
