// FluidEmitter: a source of particle fluid (lava, water). It owns a fixed pool of
// `capacity` particle objects, built once when it starts, and releases them as real
// dynamic circle bodies that take the emitter object's tag and layer at release. A
// released particle lives for `lifeTime` seconds (0: until switched off) and then goes
// back to the pool, so the number of objects never grows after start-up and a fixed
// step allocates nothing.
//
// Emission modes:
//   ParticleSystem (0) — releases `rate` particles per second while `emitting`, spread
//                        over `spawnWidth` along the emitter's x axis;
//   Burst (1)          — releases `burstCount` at once when it starts and on each Emit;
//   FillShape (2)      — fills the `fillSize` box centred on the emitter with particles
//                        on a grid when it starts (a pool or a tank of fluid).
// Every contact a live particle begins is announced through `OnParticleCollision` with
// (particle's collider, other collider); level data binds handlers to it like any
// callback list. The emitter's FluidRenderer (if any) draws its live particles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/vec2.h"
#include "engine/data/callback_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {

class Collider2D;
class FluidParticle;
class TypeDescription;

/// How an emitter releases its particles (the value 0 is the particle-system mode).
enum class FluidEmissionMode : std::uint8_t { ParticleSystem = 0, Burst = 1, FillShape = 2 };

/// A pooled particle-fluid emitter. Fields are editor-set; change them before it starts
/// (capacity and radius are read once, when the pool is built). Main thread only.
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
  /// Gravity scale and mass of each particle body.
  float gravityScale = 1.0f;
  float particleMass = 0.05f;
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
  int aliveCount() const { return aliveCount_; }
  /// Particle objects the emitter owns (alive or pooled); equals capacity once started.
  int pooledCount() const { return static_cast<int>(particles_.size()); }
  /// The particle at `index` < pooledCount(), alive or not (null if destroyed).
  FluidParticle* particle(int index) const;

  /// Builds the pool and does the start-up release of Burst and FillShape.
  void OnStart() override;
  /// Returns ended particles, counts life times down and releases new ones.
  void OnFixedUpdate() override;
  /// Returns particles switched off since the fixed step (they are already inert).
  void OnLateUpdate() override;
  /// Destroys the particles with the emitter.
  void OnDestroy() override;

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 private:
  friend class FluidParticle;
  void BuildPool();
  bool Release(Vec2 position, Vec2 velocity);
  void FillBox();
  void ReturnEnded();
  void ParticleEnded(FluidParticle& particle);
  void ReportContact(FluidParticle& particle, Collider2D& other);

  std::vector<Ref<FluidParticle>> particles_;
  std::vector<int> free_;   // pool indices ready for release (a stack)
  std::vector<int> ended_;  // switched off, still to deactivate
  Random random_;
  float pending_ = 0;  // fractional births carried to the next step
  int aliveCount_ = 0;
  bool built_ = false;
};

}  // namespace pf
