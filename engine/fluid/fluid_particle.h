// FluidParticle: how level code holds one particle of a FluidEmitter while a contact of
// it is delivered. Particles live in the FluidSystem's arrays, not as objects; each
// emitter keeps one stand-in object (inactive, never in the physics world) carrying the
// emitter's tag and layer, a CircleCollider2D of the particle's radius and this
// behaviour. Before each delivery the stand-in is moved to the particle and bound to it,
// so handlers that compare tags, read the position or switch the particle off work on
// the particle that touched. The binding holds for the delivery only.
#pragma once

#include <cstdint>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

class FluidEmitter;

/// The particle a contact delivery is about. Main thread only.
class FluidParticle final : public Behaviour {
 public:
  /// The emitter that released it; null once that emitter is destroyed.
  FluidEmitter* emitter() const;
  /// Seconds it has left; infinite for a particle without a life time, 0 when unbound.
  float lifeTime() const;
  /// Sets the seconds it has left; 0 or less ends it at the next fluid step.
  void SetLifeTime(float seconds);
  /// True while bound to a particle that is released and not yet switched off.
  bool alive() const;
  /// Switches it off: at once it stops reporting contacts and drawing, and it leaves the
  /// fluid at the next step. Safe during contact delivery and more than once.
  void SwitchOff();
  /// Where it is and how fast it moves (world units; zero when unbound).
  Vec2 position() const;
  Vec2 velocity() const;

 private:
  friend class FluidEmitter;
  int Index() const;  // its index in the solver, or -1 when the binding went stale
  Ref<FluidEmitter> emitter_;
  int index_ = -1;
  std::uint32_t uid_ = 0;
};

}  // namespace pf
