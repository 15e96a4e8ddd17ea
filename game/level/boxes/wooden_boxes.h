// Wooden boxes a bubble can carry off (LockedObject). Both freeze as kinematic and still
// while carried and drop as dynamic bodies, leaving the carrier, when let go.
//
// BoxWoodLv83 also switches its box collider off while carried, so the bubble's load
// cannot snag on ledges; WoodBoxLv84 keeps its collider and notes `isLock` instead, for
// levels where the carried box must still push things. Give either a Rigidbody2D (and
// BoxWoodLv83 a BoxCollider2D) on the same object.
#pragma once

#include "engine/scene/ref.h"
#include "game/hero/locked_object.h"

namespace pf {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace pf

namespace pinfall {

/// The box that goes intangible while carried.
class BoxWoodLv83 final : public LockedObject {
 public:
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  pf::Ref<pf::BoxCollider2D> boxCollider2D;

  void LockObject() override;
  void UnLockObject() override;
  void OnCreate() override;
};

/// The box that stays solid while carried.
class WoodBoxLv84 final : public LockedObject {
 public:
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  bool isLock = false;

  void LockObject() override;
  void UnLockObject() override;
  void OnCreate() override;
};

}  // namespace pinfall
