// FluidEmitter: a source of particle fluid (lava, water). It registers a group of at most
// `capacity` particles with the FluidSystem when it starts and releases them into the
// solver, which moves them as one fluid with every other emitter's particles and
// collides them with the physics world. Particles take the emitter object's tag and
// layer: shapes see a touching particle as a collider with that tag and layer, and the
// collision matrix decides what they meet. A released particle lives for `lifeTime`
// seconds (0: until switched off). Nothing is allocated after start-up.
//
// Emission modes:
//   ParticleSystem (0) — releases `rate` particles per second while `emitting`, spread
//                        over `spawnWidth` along the emitter's x axis;
//   Burst (1)          — releases `burstCount` at once when it starts and on each Emit;
//   FillShape (2)      — fills the `fillSize` box centred on the emitter with particles
//                        on a grid when it starts (a pool or a tank of fluid).
// Every contact a live particle begins is announced through `OnParticleCollision` with
// (particle's collider, other collider); level data binds handlers to it like any
// callback list. The particle's collider is a stand-in bound to that particle for the
// call (see FluidParticle). The emitter's FluidRenderer (if any) draws its particles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/vec2.h"
#include "engine/data/callback_list.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

class CircleCollider2D;
class Collider2D;
class FluidParticle;
class FluidSystem;
class GameObject;
class TypeDescription;

/// How an emitter releases its particles (the value 0 is the particle-system mode).
enum class FluidEmissionMode : std::uint8_t { ParticleSystem = 0, Burst = 1, FillShape = 2 };

/// A particle-fluid emitter. Fields are editor-set; change them before it starts
/// (capacity is read once, when its group is registered). Main thread only.
class FluidEmitter final : public Behaviour {
 public:
  /// How particles are released.
  FluidEmissionMode emissionMode = FluidEmissionMode::ParticleSystem;
  /// Whether the particle-system mode releases particles now.
  bool emitting = true;
  /// Particles per second in the particle-system mode.
  float rate = 30.0f;
  /// Seconds a released particle lives; 0 or less: until switched off.
  float lifeTime = 0.0f;
  /// Pool size: the most particles alive at once. Release waits while all are alive.
  int capacity = 200;
  /// Particle radius, world units.
  float particleRadius = 0.07f;
  /// Particles of one burst (Burst mode).
  int burstCount = 50;
  /// Box filled at start (FillShape mode), world units, centred on the emitter.
  Vec2 fillSize{1.0f, 1.0f};
  /// Release velocity (world units per second) and a random spread added to each axis.
  Vec2 startVelocity{0.0f, 0.0f};
  float velocityJitter = 0.0f;
  /// Width along the emitter's x axis over which the particle-system mode spreads births.
  float spawnWidth = 0.0f;
  /// Gravity scale and mass of each particle (the mass sets how hard it pushes bodies).
  float gravityScale = 1.0f;
  float particleMass = 0.05f;
  /// Dynamic bodies on these layers push the particles aside but are never pushed by
  /// them: the hero sinks through a heap of drops instead of standing on it.
  LayerMask unpushedLayers;
  /// Seed of the emitter's own random numbers (births and jitter), for replays.
  int seed = 1;
  /// Each contact a live particle begins: (the particle's collider, the other collider).
  CallbackList<Collider2D&, Collider2D&> OnParticleCollision;

  ~FluidEmitter() override;

  /// Releases up to `count` particles now, as a burst does (fewer when the pool is short).
  void Emit(int count);
  /// Switches the particle-system release on and off; live particles stay.
  void StartEmitting() { emitting = true; }
  void StopEmitting() { emitting = false; }
  /// Changes the emission mode (0 particle system, 1 burst, 2 fill shape); other values
  /// are logged and ignored. A new FillShape fills at once.
  void SetEmissionMode(int mode);
  /// Switches every live particle off.
  void SwitchOffAll();

  /// Live particles now (released and not yet switched off).
  int aliveCount() const;
  /// The solver and this emitter's group in it; null and -1 before it starts.
  FluidSystem* system() const { return system_; }
  int group() const { return group_; }
  /// Appends the positions of its live particles to `out` (world units).
  void CollectPositions(std::vector<Vec2>& out) const;

  /// Registers the group and does the start-up release of Burst and FillShape.
  void OnStart() override;
  /// Releases new particles in the particle-system mode.
  void OnFixedUpdate() override;
  /// Ends its particles with it.
  void OnDestroy() override;

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 private:
  friend class FluidParticle;
  friend class FluidSystem;
  void BuildPool();
  bool Release(Vec2 position, Vec2 velocity);
  void FillBox();
  /// The stand-in bound to particle `index` (made again if level code destroyed it).
  FluidParticle& Bind(int index);
  /// Contact deliveries, called by the solver after its step.
  void DeliverShapeContact(int index, Collider2D& other, bool trigger, Vec2 point, Vec2 normal, float separation,
                           Vec2 relativeVelocity);
  void DeliverParticleContact(int index, FluidEmitter& other, int otherIndex);

  FluidSystem* system_ = nullptr;
  int group_ = -1;
  Ref<FluidParticle> standIn_;
  Random random_;
  float pending_ = 0;  // fractional births carried to the next step
  bool built_ = false;
};

}  // namespace pf
