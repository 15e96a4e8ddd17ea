/*
 * Switches a carried monster between still and simulated by changing its body type and both
 * colliders together. Release undoes Hold and also clears the parent, so the two are meant to be
 * called as a pair.
 */
#include "game/level/monsters/monster_hold.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/transform.h"

namespace pinfall::monster {

namespace {

void SetColliders(const MonsterParts& parts, bool enabled) {
  if (pf::Collider2D* trigger = parts.trigger.Get()) trigger->SetEnabled(enabled);
  if (pf::Collider2D* stand = parts.stand.Get()) stand->SetEnabled(enabled);
}

}  // namespace

void Hold(MonsterParts& parts) {
  pf::Rigidbody2D* body = parts.body.Get();
  if (body) body->SetBodyType(pf::RigidbodyType2D::Kinematic);
  SetColliders(parts, false);
  // A kinematic body still moves by its velocity, so leftover speed would carry it away from its
  // holder.
  if (body) body->SetVelocity({0, 0});
}

void Release(MonsterParts& parts, pf::Transform& transform) {
  if (pf::Rigidbody2D* body = parts.body.Get()) body->SetBodyType(pf::RigidbodyType2D::Dynamic);
  SetColliders(parts, true);
  transform.SetParent(nullptr);
}

}  // namespace pinfall::monster
