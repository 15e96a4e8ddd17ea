// HeldStoneArrow: what the held arrows share: an arrow that waits as a child of its
// holder and, when released, leaves it and flies under physics at its launch velocity.
// Its body should be dynamic (gravity as the level wants) or kinematic for a straight
// flight; the holder keeps it still until then.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Rigidbody2D;
}

namespace pinfall {

/// Base of the held arrows.
class HeldStoneArrow : public pf::Behaviour {
 public:
  /// The arrow's body.
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  /// Launch velocity, world units per second.
  pf::Vec2 Veclocity;

  /// Leaves the holder and flies at Veclocity.
  virtual void AddForce();
};

}  // namespace pinfall
