#include "game/level/wind/wind_drift.h"

#include <cmath>

#include "engine/physics/physics_world.h"

namespace pinfall {

pf::Vec2 WindDrift::Step(pf::Engine& engine, pf::Vec2 position, int layer, float mass, float dt) {
  pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine);
  if (!physics || !(dt > 0)) return velocity;
  const float m = std::isfinite(mass) && mass > 0 ? mass : 1.0f;
  velocity += physics->EffectorForceAt(position, layer) * (dt / m);
  velocity = velocity * (1.0f / (1.0f + dt * kDrag));
  // Below a hair's speed the drift is over; keeps a still bubble's body untouched.
  if (velocity.x * velocity.x + velocity.y * velocity.y < 1e-8f) velocity = {};
  return velocity;
}

}  // namespace pinfall
