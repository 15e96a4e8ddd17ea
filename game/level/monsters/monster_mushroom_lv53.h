// MonsterMushroomLv53: the little walker of level 53, handed out by SpawnMonsterLv53 from
// the object pool. It walks the way it faces; in a pipe it stops walking and drops
// straight through, walking on once it is out; reaching the level's "Ground" it goes
// back to the pool. It has no hazard reactions.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Rigidbody2D;
}

namespace pinfall {

/// The pooled walker.
class MonsterMushroomLv53 final : public pf::Behaviour {
 public:
  /// Its body (editor-set; its own when left empty).
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  /// Walking speed, units per second, times the facing scale.
  float SpeedMove = 2.0f;
  /// Dropping through a pipe: it does not walk.
  bool IsLock = false;
  /// The last velocity it walked with.
  pf::Vec2 currentVelocity;

  void OnCreate() override;
  void OnEnable() override;
  void OnFixedUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;
};

}  // namespace pinfall
