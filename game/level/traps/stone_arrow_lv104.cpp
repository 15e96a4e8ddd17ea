/*
 * Watches along a ray each frame until it has fired, then leaves the flight to the physics body
 * and halts it when it touches ground. OnUpdate fires through AddForce, which is also registered
 * as an operation, so both ways of launching set isHit and end the watch.
 */
#include "game/level/traps/stone_arrow_lv104.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"

namespace pinfall {

void Stone_arrowLv104::OnUpdate() {
  if (isHit) return;
  pf::PhysicsWorld* physics = pf::PhysicsWorld::Find(engine());
  if (!physics) return;
  // With the default direction and distance, an arrow at x = 5 looks for the hero from there down
  // to x = 2.
  const pf::RaycastHit2D hit = physics->Raycast(transform().position(), _directHit, _distanceHit, LayerHit);
  if (hit && hit.collider->gameObject().tag() == GameConfig::Hero) AddForce();
}

void Stone_arrowLv104::AddForce() {
  HeldStoneArrow::AddForce();
  isHit = true;
}

void Stone_arrowLv104::OnTriggerBegin(pf::Collider2D& other) {
  pf::GameObject& ground = other.gameObject();
  if (ground.tag() != GameConfig::Ground) return;
  transform().SetParent(&ground.transform());
  // Left flying, the body would pass on through the wall it is meant to stick in.
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) {
    // A kinematic body ignores gravity but still moves at its own velocity, so the velocity is
    // cleared as well.
    body->SetVelocity({});
    body->SetBodyType(pf::RigidbodyType2D::Kinematic);
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Stone_arrowLv104) {
  using pinfall::Stone_arrowLv104;
  return pf::Describe<Stone_arrowLv104>("Stone_arrowLv104")
      .Inherits<pinfall::HeldStoneArrow>()
      .Field("_distanceHit", &Stone_arrowLv104::_distanceHit)
      .Field("_directHit", &Stone_arrowLv104::_directHit)
      .Field("LayerHit", &Stone_arrowLv104::LayerHit)
      .Field("isHit", &Stone_arrowLv104::isHit)
      .Operation("AddForce", &Stone_arrowLv104::AddForce);
}
