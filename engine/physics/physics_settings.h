// PhysicsSettings: the world-wide physics values — gravity, the fixed step, which layers
// collide, and how queries treat triggers and their own starting point. Gravity, the
// fixed step and the layer names come from assets/project.json through ProjectSettings;
// the collision matrix is this system's own "collisionMatrix" key of the same file:
//
//   "collisionMatrix": { "Player": ["Default", "Ground", "Trap"], "Lava": ["Ground"] }
//
// Each entry lists the layers its layer collides with; a layer without an entry collides
// with every layer. Two layers collide only when neither excludes the other, so the
// matrix is symmetric whatever the file says.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"

namespace pf {

/// Creation settings of a PhysicsWorld. Plain value with the runtime's defaults.
struct PhysicsSettings {
  /// World units per second squared.
  Vec2 gravity{0.0f, -9.81f};
  /// Seconds of game time per physics step (PhysicsWorld::Create gives it to the engine's clock).
  float fixedDeltaTime = 0.02f;
  /// Solver passes per step.
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Bit b of entry a: layers a and b collide. All set by default.
  std::array<std::uint32_t, 32> collisionMatrix = AllCollide();
  /// Whether ray, box and point queries report trigger colliders.
  bool queriesHitTriggers = true;
  /// Whether a cast that starts inside a collider reports it (at distance 0). The
  /// zero-length ray that touch input uses relies on it.
  bool queriesStartInColliders = true;

  /// Whether layers `a` and `b` (0..31) collide under `collisionMatrix`.
  bool LayersCollide(int a, int b) const;
  /// Sets whether layers `a` and `b` collide, in both directions.
  void SetLayersCollide(int a, int b, bool collide);

  static constexpr std::array<std::uint32_t, 32> AllCollide() {
    std::array<std::uint32_t, 32> m{};
    for (auto& row : m) row = 0xFFFFFFFFu;
    return m;
  }

  /// Reads the "collisionMatrix" value of a project.json text into `settings`, naming
  /// layers through `layerNames` (the ProjectSettings list). Each problem (an unknown
  /// layer, a value that is not a list of names) is added to `errors` and skipped; a
  /// missing key leaves everything colliding.
  static void ParseCollisionMatrix(std::string_view projectJson, const std::array<std::string, 32>& layerNames,
                                   PhysicsSettings& settings, std::vector<std::string>& errors);
  /// The settings of <assets>/project.json: gravity and fixed step from ProjectSettings,
  /// the collision matrix read here. Problems are logged (tag "Physics") and defaulted.
  static PhysicsSettings FromProject();
};

}  // namespace pf
