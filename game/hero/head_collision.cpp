/*
 * Registers a collider pair with the physics world once, at creation, so that the two ignore each
 * other. IgnoreCol has to be set by then, as a later change is not picked up.
 */
#include "game/hero/head_collision.h"

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"

namespace pinfall {

PF_REGISTER_COMPONENT(pinfall::HeadCollision) {
  return pf::Describe<pinfall::HeadCollision>("HeadCollision").Field("IgnoreCol", &pinfall::HeadCollision::IgnoreCol);
}

void HeadCollision::OnCreate() {
  pf::Collider2D* own = gameObject().GetComponent<pf::Collider2D>();
  pf::Collider2D* other = IgnoreCol.Get();
  // An empty IgnoreCol is a valid setting and ends quietly; a missing collider on this object is
  // logged.
  if (!own || !other) {
    if (!own) pf::Log::Warning("Hero", pf::Str(gameObject().name(), ": HeadCollision needs a collider on its object"));
    return;
  }
  if (pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine())) physics->IgnoreCollision(*own, *other);
}

}  // namespace pinfall
