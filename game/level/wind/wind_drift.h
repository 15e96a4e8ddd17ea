// WindDrift: how fans and other push areas blow about the things that fly themselves —
// bubbles that set their own rising speed, hive bees that have no body. Each fixed step
// the owner asks for the physics layer's effector field where it is and gets back the
// drift to add to its own motion; the drift dies away once the owner is out of the wind,
// so a bubble or a bee blown aside stays there instead of sailing on.
#pragma once

#include "engine/core/vec2.h"

namespace pf {
class Engine;
}

namespace pinfall {

/// The wind-borne part of a self-moving thing's velocity.
struct WindDrift {
  /// Per second: the drift halves in about a third of a second out of the wind.
  static constexpr float kDrag = 2.0f;

  /// World units per second.
  pf::Vec2 velocity;

  /// Takes the field at `position` on a thing of `mass` on `layer` for one step of `dt`
  /// seconds and returns the new drift velocity. Without a physics world it stays still.
  pf::Vec2 Step(pf::Engine& engine, pf::Vec2 position, int layer, float mass, float dt);
  /// Forgets the drift (the owner was put somewhere by other means).
  void Reset() { velocity = {}; }
};

}  // namespace pinfall
