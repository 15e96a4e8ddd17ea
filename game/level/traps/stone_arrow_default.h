// StoneArrowDefault: a pooled arrow that flies straight along its own up axis by
// translation, not physics, until something returns it to the pool through Despawn (its
// template does, after a while, or a level's relay on contact).
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Rigidbody2D;
}

namespace pinfall {

/// The flying pooled arrow.
class StoneArrowDefault final : public pf::Behaviour {
 public:
  /// The arrow's body; its own code does not move it.
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  /// World units per second along its up axis.
  float Speed = 1.0f;

  void OnUpdate() override;

  /// Returns the arrow to the pool at once.
  void Despawn();
};

}  // namespace pinfall
