#include "game/level/rocks/rock_ball_lv156.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pinfall {

void RockBallLv156::OnCreate() {
  rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
  collider2D = gameObject().GetComponent<pf::Collider2D>();
}

void RockBallLv156::LockObject() {
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) {
    body->SetIsKinematic(true);
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
  SetColliders(false);
}

void RockBallLv156::UnLockObject() {
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) {
    body->SetIsKinematic(false);
    // A kinematic body moved with its carrier may still report the carrier's speed.
    body->SetVelocity({});
  }
  transform().SetParent(nullptr);
  SetColliders(true);
}

// The ball's sensing ring goes with its collider: a ball in a bubble touches no one.
void RockBallLv156::SetColliders(bool enabled) {
  if (pf::Collider2D* collider = collider2D.Get()) collider->SetEnabled(enabled);
  for (pf::Collider2D* collider : gameObject().GetComponentsInChildren<pf::Collider2D>(true))
    collider->SetEnabled(enabled);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RockBallLv156) {
  using pinfall::RockBallLv156;
  return pf::Describe<RockBallLv156>("RockBallLv156")
      .Inherits<pinfall::LockedObject>()
      .Field("rigidbody2D", &RockBallLv156::rigidbody2D)
      .Field("collider2D", &RockBallLv156::collider2D);
}
