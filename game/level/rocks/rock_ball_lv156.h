// RockBallLv156: a rock ball that a bubble can carry. Caught, it stops dead, loses its
// colliders (so it neither rolls against the bubble nor hurts anyone on the way up) and
// rides as the bubble's child; let go, it becomes a falling rock again, from rest.
#pragma once

#include "engine/scene/ref.h"
#include "game/hero/locked_object.h"

namespace pf {
class Collider2D;
class Rigidbody2D;
}  // namespace pf

namespace pinfall {

/// The carryable rock ball.
class RockBallLv156 final : public LockedObject {
 public:
  /// Found on the same object when it is created.
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  pf::Ref<pf::Collider2D> collider2D;

  void OnCreate() override;
  void LockObject() override;
  void UnLockObject() override;

 private:
  void SetColliders(bool enabled);
};

}  // namespace pinfall
