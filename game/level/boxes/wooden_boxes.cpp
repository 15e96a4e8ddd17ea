/*
 * Gives two kinds of box the same pair of steps: locking makes the body kinematic and clears its
 * velocity, unlocking makes it dynamic again and detaches the box from its parent. Parts are
 * looked up once at creation and checked before each use, so a box without one still goes through
 * the other steps. Neither lock method sets a parent; that is left to the caller.
 */
#include "game/level/boxes/wooden_boxes.h"

#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pinfall {

void BoxWoodLv83::OnCreate() {
  rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>();
  boxCollider2D = gameObject().GetComponent<pf::BoxCollider2D>();
}

void BoxWoodLv83::LockObject() {
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) {
    body->SetIsKinematic(true);
    // Forces do not slow a kinematic body, so speed left from before would go on carrying the box.
    body->SetVelocity({});
  }
  if (pf::BoxCollider2D* box = boxCollider2D.Get()) box->SetEnabled(false);
}

void BoxWoodLv83::UnLockObject() {
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetIsKinematic(false);
  if (pf::BoxCollider2D* box = boxCollider2D.Get()) box->SetEnabled(true);
  transform().SetParent(nullptr);
}

void WoodBoxLv84::OnCreate() { rigidbody2D = gameObject().GetComponent<pf::Rigidbody2D>(); }

void WoodBoxLv84::LockObject() {
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) {
    body->SetIsKinematic(true);
    body->SetVelocity({});
  }
  // Set outside the body check, so the flag follows the call even on a box without a body.
  isLock = true;
}

void WoodBoxLv84::UnLockObject() {
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetIsKinematic(false);
  isLock = false;
  transform().SetParent(nullptr);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BoxWoodLv83) {
  using pinfall::BoxWoodLv83;
  return pf::Describe<BoxWoodLv83>("BoxWoodLv83")
      .Operation("LockObject", &BoxWoodLv83::LockObject)
      .Operation("UnLockObject", &BoxWoodLv83::UnLockObject);
}

PF_REGISTER_COMPONENT(pinfall::WoodBoxLv84) {
  using pinfall::WoodBoxLv84;
  return pf::Describe<WoodBoxLv84>("WoodBoxLv84")
      .Field("isLock", &WoodBoxLv84::isLock)
      .Operation("LockObject", &WoodBoxLv84::LockObject)
      .Operation("UnLockObject", &WoodBoxLv84::UnLockObject);
}
