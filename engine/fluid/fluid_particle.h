// FluidParticle: the behaviour on each pooled particle of a FluidEmitter. The particle is
// an ordinary object with a dynamic Rigidbody2D and a CircleCollider2D, carrying its
// emitter's tag and layer, so hazards, relays and queries see it as any other body. It
// counts down its life time and reports its contacts to the emitter's collision event.
// Particles are made and owned by their emitter; level code only reads them and calls
// SwitchOff or SetLifeTime.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

class CircleCollider2D;
class FluidEmitter;
class Rigidbody2D;

/// One particle of a fluid. Main thread only.
class FluidParticle final : public Behaviour {
 public:
  /// The emitter that released it; null once that emitter is destroyed.
  FluidEmitter* emitter() const;
  /// Its body and collider (never null once the emitter has built it).
  Rigidbody2D* rigidbody() const { return body_; }
  CircleCollider2D* circle() const { return circle_; }

  /// Seconds it has left; infinite for a particle without a life time.
  float lifeTime() const { return lifeTime_; }
  /// Sets the seconds it has left; 0 or less ends it at the emitter's next fixed step.
  void SetLifeTime(float seconds);
  /// True from its release until it is switched off or its life ends.
  bool alive() const { return alive_; }
  /// Switches it off: at once it stops reporting contacts and drawing, and before the
  /// next physics step its object is deactivated and goes back to the emitter's pool.
  /// Safe to call from contact callbacks and more than once.
  void SwitchOff();

  /// Contacts of a live particle go to its emitter's collision event.
  void OnCollisionBegin(const Collision2D& collision) override;
  void OnTriggerBegin(Collider2D& other) override;

 private:
  friend class FluidEmitter;
  Ref<FluidEmitter> emitter_;
  Rigidbody2D* body_ = nullptr;        // same object; lives as long as this behaviour
  CircleCollider2D* circle_ = nullptr;  // same object
  float lifeTime_ = 0;
  bool alive_ = false;
  int poolIndex_ = -1;
};

}  // namespace pf
