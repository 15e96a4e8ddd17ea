/*
 * Looks up the current world on each call and returns it by reference; nothing is cached here.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/assert.h"

namespace pf {

PhysicsWorld& Physics2D::World() {
  PhysicsWorld* world = PhysicsWorld::Current();
  PF_ASSERT(world != nullptr,
            "Physics2D needs a PhysicsWorld in the current engine; add one when the engine is set up");
  return *world;
}

}  // namespace pf
