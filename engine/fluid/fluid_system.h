// FluidSystem: the particle-fluid solver of one engine. Every FluidEmitter registers a
// group here and releases its particles into one set of flat arrays (position, velocity,
// group, life, flags), so lava and water of different emitters press on each other and
// meet. Once per physics step, right after the rigid bodies moved, it:
//   1. ends particles whose life ran out and drops switched-off ones (order kept)
//   2. runs `substeps` double-density-relaxation steps: gravity, prediction, neighbours
//      through a hashed uniform grid rebuilt each substep, pressure and near-pressure
//      displacement, velocity from the motion, viscosity
//   3. collides the particles with every physics shape near the fluid (one broad-phase
//      query): solid shapes push particles out and take back the impulse if their body
//      is dynamic, triggers only notice them; layers and the collision matrix decide
//   4. delivers the contacts that began in this step: to the particle's emitter
//      (OnParticleCollision) and to the behaviours of the shape's object, which see the
//      particle as a collider carrying its emitter's tag and layer
// Nothing allocates in a step once the arrays reached their size; the result depends on
// the inputs alone, so replays repeat. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/fluid_obstacle.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/ref.h"
#include "engine/time/engine_system.h"

namespace pf {

class Collider2D;
class Engine;
class FluidEmitter;

/// What an emitter tells the solver about its particles (read each step).
struct FluidGroupSettings {
  /// Particle radius (world units), gravity scale and mass of one particle.
  float radius = 0.07f;
  float gravityScale = 1.0f;
  float mass = 0.05f;
  /// The most particles of the group alive at once.
  int capacity = 0;
  /// Dynamic bodies on these layers are pushed aside by particles but never pushed by
  /// them, so a heap of drops is no ground to stand on.
  LayerMask unpushedLayers;
};

/// Tuning of the solver shared by all groups.
struct FluidSolverSettings {
  /// Solver steps per physics step.
  int substeps = 2;
  /// Neighbour radius as a multiple of the largest particle radius.
  float interactionScale = 4.5f;
  /// Stiffness of the pressure and of the near-pressure (which keeps particles apart).
  float stiffness = 0.25f;
  float nearStiffness = 0.7f;
  /// Linear and quadratic viscosity (per second; per unit of speed).
  float viscosity = 1.0f;
  float viscosityQuadratic = 0.2f;
  /// The most one neighbour pushes a particle in one substep, as a share of the
  /// particle spacing.
  float maxShift = 0.15f;
  /// The most thin fluid pulls together, as a share of the rest density it lacks.
  float maxTension = 1.0f;
  /// Share of the pressure's move that becomes velocity (1: all, as in the textbook).
  float pressureVelocityShare = 1.0f;
  /// Particles farther than this from the origin fell out of the level and end.
  float worldLimit = 500.0f;
};

/// The solver. Emitters find it with Of(engine), which adds it on first use.
class FluidSystem final : public EngineSystem {
 public:
  explicit FluidSystem(Engine& engine);
  ~FluidSystem() override;
  FluidSystem(const FluidSystem&) = delete;
  FluidSystem& operator=(const FluidSystem&) = delete;

  /// The fluid system of `engine`, added after the systems already there when missing.
  static FluidSystem& Of(Engine& engine);
  /// The fluid system of `engine`, or null when no emitter made one.
  static FluidSystem* Find(Engine& engine);

  /// Solver tuning; change it between steps.
  FluidSolverSettings settings;

  // --- Groups (one per emitter) ---
  /// Registers an emitter's group and reserves room for its capacity; returns its id.
  int AddGroup(FluidEmitter& emitter, const FluidGroupSettings& group);
  /// Ends the group's particles and forgets it; its id may be reused.
  void RemoveGroup(int group);
  /// The group's settings, to change between steps (capacity is fixed at AddGroup).
  FluidGroupSettings& groupSettings(int group) { return groups_[static_cast<std::size_t>(group)].settings; }
  /// Live particles of a group.
  int aliveCount(int group) const { return groups_[static_cast<std::size_t>(group)].alive; }

  // --- Particles ---
  /// Releases one particle of `group` at `position` with `velocity`, living `life`
  /// seconds (infinity: until switched off). False when the group is at its capacity.
  bool Spawn(int group, Vec2 position, Vec2 velocity, float life);
  /// Particles in the arrays now (live ones and ones switched off in this step).
  int particleCount() const { return static_cast<int>(pos_.size()); }
  /// Per-particle data, by index < particleCount(). Indices hold until the next step.
  Vec2 position(int i) const { return pos_[static_cast<std::size_t>(i)]; }
  Vec2 velocity(int i) const { return vel_[static_cast<std::size_t>(i)]; }
  int groupOf(int i) const { return group_[static_cast<std::size_t>(i)]; }
  bool alive(int i) const { return alive_[static_cast<std::size_t>(i)] != 0; }
  float lifeTime(int i) const { return life_[static_cast<std::size_t>(i)]; }
  /// A key that names one release of a particle for as long as it lives.
  std::uint32_t uid(int i) const { return uid_[static_cast<std::size_t>(i)]; }
  /// Sets the seconds a particle has left; 0 or less ends it at the next step.
  void SetLifeTime(int i, float seconds);
  /// Switches a particle off: it stops reporting and drawing at once and leaves the
  /// arrays at the next step. Safe during contact delivery and more than once.
  void SwitchOff(int i);
  /// Switches off every particle of a group.
  void SwitchOffGroup(int group);
  /// Moves a particle (a level carrying it); its velocity stays.
  void SetPosition(int i, Vec2 position);

  /// One fluid step after the physics step (the frame loop calls it).
  void FixedStep(float fixedDeltaTime) override;

  /// Neighbour pairs found in the last substep (benchmarks and tests).
  int pairCount() const { return static_cast<int>(pairs_.size()); }

 private:
  struct Group {
    FluidEmitter* emitter = nullptr;  // null for a free slot
    FluidGroupSettings settings;
    int layer = 0;
    int alive = 0;
    float reach = 0;        // neighbour radius of its particles
    float restDensity = 1;  // density at rest within that reach
    float restRadius = 0;   // the radius the two were computed for
  };
  struct Pair {
    std::uint32_t i, j;
    float q;  // 1 - distance / neighbour radius
  };
  struct Contact {
    std::uint64_t key;
    int particle;
    int other;  // obstacle index, or particle index for a particle pair
    Vec2 point;
    Vec2 normal;  // from the obstacle towards the particle
    float separation;
  };
  struct Delivery {
    int particle;
    int otherParticle;  // -1 for an obstacle contact
    Ref<Collider2D> collider;
    bool trigger;
    Vec2 point, normal, relativeVelocity;
    float separation;
  };

  void Compact(float dt);
  void BuildGrid(float cellSize);
  void FindPairs(float h);
  void Relax(float h);
  void Viscosity(float dt);
  void Collide(bool record);
  void CollideOne(const FluidObstacle& o, int obstacleIndex, int i, bool record);
  void RecordParticleContacts();
  void Deliver();
  int CellHash(int cx, int cy) const;
  float RestDensity(float h, float spacing) const;

  Engine& engine_;
  std::vector<Group> groups_;
  std::uint32_t nextUid_ = 1;

  // Particles (structure of arrays, sorted by grid cell each substep).
  std::vector<Vec2> pos_, prev_, vel_;
  std::vector<float> life_;
  std::vector<std::uint32_t> uid_;
  std::vector<std::uint16_t> group_;
  std::vector<std::uint8_t> alive_;
  std::vector<std::int32_t> cellX_, cellY_;

  // Scratch, kept for its capacity.
  std::vector<std::uint32_t> bucketStart_, order_, fill_;
  std::vector<Vec2> tmpVec_;
  std::vector<float> tmpFloat_;
  std::vector<std::uint32_t> tmpU32_;
  std::vector<std::uint16_t> tmpU16_;
  std::vector<std::uint8_t> tmpU8_;
  std::vector<std::int32_t> tmpI32_;
  std::vector<Pair> pairs_;
  std::vector<std::uint32_t> neighbourStart_, neighbours_;
  std::vector<FluidObstacle> obstacles_;
  std::vector<std::uint8_t> obstacleGroups_;  // obstacles x groups: collide?
  std::vector<std::uint8_t> groupPairs_;      // groups x groups: collide?
  std::vector<Contact> contacts_;
  std::vector<std::uint64_t> touching_, touchingNext_;
  std::vector<Delivery> deliveries_;
  int bucketMask_ = 0;
  float cellSize_ = 0.3f;
};

}  // namespace pf
