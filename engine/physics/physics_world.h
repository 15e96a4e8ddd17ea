// PhysicsWorld: the engine system that runs 2D physics on Box2D. It owns the Box2D
// world, keeps bodies and transforms in sync, steps once per fixed step and then
// delivers the contacts that began or ended during the step; it answers the ray, box
// and point queries and draws colliders for debugging.
//
// One fixed step, in this order (after the behaviours' OnFixedUpdate):
//   1. transforms moved by code, tweens or a parent move their bodies (SyncTransforms)
//   2. pending joints are made; point effectors push the bodies inside them
//   3. Box2D steps (its contact callbacks are only counted here, nothing else changes)
//   4. dynamic and kinematic bodies write their pose back to their transforms
//   5. overlaps of triggers on static or kinematic bodies are found (Box2D makes no
//      contacts between two non-dynamic bodies, but a trigger reports any it overlaps)
//   6. trigger and collision begin/end callbacks are delivered, in the order the pairs
//      changed, to the behaviours of both objects (see Collider2D)
// Callbacks may change anything: create and destroy bodies, disable colliders (whose end
// callbacks then follow in the same delivery), move objects.
//
// Queries see transforms as they are when asked (moved objects are synced first), take
// a layer mask (default: all layers but "Ignore Raycast") and skip disabled colliders.
// Ordered results come nearest first; colliders with several shapes are reported once.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/physics/fluid_obstacle.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/time/engine_system.h"

namespace pf {

class Collider2D;
class Engine;
namespace physics_detail {
struct WorldState;
}

/// One line of the collider debug drawing, in world units.
struct DebugLine {
  /// Ends in world units, and the colour to draw in.
  Vec2 from;
  Vec2 to;
  Color color;
};

/// The physics system of one engine. Add it (Create, or a test's own settings) before
/// objects with physics components wake up. Main thread only.
class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine, const PhysicsSettings& settings = PhysicsSettings());
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// A physics world made from assets/project.json; gives the engine's clock the
  /// project's fixed step.
  static std::unique_ptr<PhysicsWorld> Create(Engine& engine);
  /// The physics world of `engine`; asserts that one was added.
  static PhysicsWorld& Of(Engine& engine);
  /// The physics world of `engine`, or null when none was added (components that also
  /// live in engines without physics, such as interface-only tests, ask this way).
  static PhysicsWorld* Find(Engine& engine);
  /// The physics world of the current engine, or null.
  static PhysicsWorld* Current();

  /// The engine this world belongs to, and the settings it runs with.
  Engine& engine() const { return *engine_; }
  const PhysicsSettings& settings() const;
  /// World units per second squared; a non-finite value is logged and ignored.
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  /// Whether queries report triggers / start inside colliders (see PhysicsSettings).
  void SetQueriesHitTriggers(bool hit);
  void SetQueriesStartInColliders(bool start);

  // --- Collision filtering ---
  /// Whether objects on layers `a` and `b` collide (the collision matrix).
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// Stops (or restores) collisions and trigger contacts between two layers. Current
  /// contacts between them end after the next step.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// Stops (or restores) collisions and trigger contacts between two colliders, for as
  /// long as both exist. A current contact between them ends after the next step.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;

  // --- Stepping ---
  /// One physics step of `fixedDeltaTime` seconds (the frame loop calls it).
  void FixedStep(float fixedDeltaTime) override;
  /// Moves the bodies of transforms that were moved since the last sync (step 1 above).
  /// Queries call it themselves.
  void SyncTransforms();

  // --- Queries ---
  /// The nearest collider along the ray, within `distance` (infinity: unbounded). A
  /// zero direction or a distance of 0 tests the origin point alone: the collider under
  /// a touch. Rays starting inside a collider hit it at distance 0.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                       LayerMask mask = LayerMask::DefaultRaycastLayers());
  /// Every collider along the ray, nearest first, into `results` (cleared first).
  /// Returns the number of hits.
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::vector<RaycastHit2D>& results);
  /// The nearest collider on the segment from `start` to `end`.
  RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = LayerMask::DefaultRaycastLayers());
  int LinecastAll(Vec2 start, Vec2 end, LayerMask mask, std::vector<RaycastHit2D>& results);
  /// Sweeps a box of `size` centred at `origin`, turned by `angle` degrees, along
  /// `direction` for `distance`; the first collider it touches. A distance of 0 (or a
  /// zero direction) is an overlap test of the box where it stands.
  RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kInfinity,
                       LayerMask mask = LayerMask::DefaultRaycastLayers());
  int BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                 std::vector<RaycastHit2D>& results);
  /// A collider overlapping the box (the earliest made), or null.
  Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = LayerMask::DefaultRaycastLayers());
  /// Every collider overlapping the box, in the order they were made, into `results`.
  int OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>& results);
  /// A collider overlapping the circle, or null; and all of them, in the order they were made.
  Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::DefaultRaycastLayers());
  int OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results);
  /// A collider containing the point, or null; and all of them, in the order they were made.
  Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::DefaultRaycastLayers());
  int OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& results);

  /// The force the point effectors switched on now would put on a body of layer `layer`
  /// at `point` (world units): the same field that pushes the dynamic bodies, for things
  /// that move themselves (kinematic or body-less ones) and want to be blown about too.
  /// Zero outside every area. Forces with a variation draw from the engine's random.
  Vec2 EffectorForceAt(Vec2 point, int layer = 0);

  // --- Particle fluids ---
  /// Every enabled shape whose box overlaps [min, max], in world space with its body's
  /// motion, appended to `out` (cleared first) in broad-phase order. For the fluid solver,
  /// once per fluid step; the pointers inside are valid until the world next changes.
  void CollectFluidObstacles(Vec2 min, Vec2 max, std::vector<FluidObstacle>& out);

  // --- Debugging ---
  /// Appends the outline of every collider in the world (circles as 24 segments) and a
  /// line per joint. Colours: static green, kinematic blue, dynamic orange (grey while
  /// asleep), triggers yellow, joints cyan.
  void CollectDebugLines(std::vector<DebugLine>& out) const;
  /// Number of bodies in the Box2D world (tests, leak checks).
  int bodyCount() const;

  /// An unbounded cast distance (casts reach at most 1 000 units in fact).
  static constexpr float kInfinity = 1e30f;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class DistanceJoint2D;
  friend class PointEffector2D;
  friend struct physics_detail::WorldState;

  Engine* engine_;
  std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace pf
