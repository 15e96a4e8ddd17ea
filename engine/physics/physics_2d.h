// Physics2D: the physics queries and settings of the running engine, reachable from any
// game code without holding the world (Physics2D::Raycast(origin, Vec2{0, -1}, 0.5f,
// layerHitCast)). Each call goes to PhysicsWorld::Current(); see physics_world.h for
// what the queries do. Calling one with no physics world installed is a programming
// error.
#pragma once

#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit_2d.h"

namespace pf {

class Collider2D;

/// Static front of the current PhysicsWorld. Main thread only.
class Physics2D {
 public:
  /// An unbounded cast distance, and the mask queries use by default.
  static constexpr float kInfinity = PhysicsWorld::kInfinity;
  static constexpr LayerMask DefaultRaycastLayers() { return LayerMask::DefaultRaycastLayers(); }

  /// The current engine's physics world (asserts that there is one).
  static PhysicsWorld& World();

  /// Settings and filtering, as on PhysicsWorld.
  static Vec2 gravity() { return World().gravity(); }
  static void SetGravity(Vec2 gravity) { World().SetGravity(gravity); }
  static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true) {
    World().IgnoreCollision(a, b, ignore);
  }
  static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) { return World().GetIgnoreCollision(a, b); }
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) { World().IgnoreLayerCollision(a, b, ignore); }
  static bool GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
  static void SyncTransforms() { World().SyncTransforms(); }

  /// The queries, as on PhysicsWorld.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              LayerMask mask = DefaultRaycastLayers()) {
    return World().Raycast(origin, direction, distance, mask);
  }
  static int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                        std::vector<RaycastHit2D>& results) {
    return World().RaycastAll(origin, direction, distance, mask, results);
  }
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = DefaultRaycastLayers()) {
    return World().Linecast(start, end, mask);
  }
  static int LinecastAll(Vec2 start, Vec2 end, LayerMask mask, std::vector<RaycastHit2D>& results) {
    return World().LinecastAll(start, end, mask, results);
  }
  static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kInfinity,
                              LayerMask mask = DefaultRaycastLayers()) {
    return World().BoxCast(origin, size, angle, direction, distance, mask);
  }
  static int BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask,
                        std::vector<RaycastHit2D>& results) {
    return World().BoxCastAll(origin, size, angle, direction, distance, mask, results);
  }
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = DefaultRaycastLayers()) {
    return World().OverlapBox(center, size, angle, mask);
  }
  static int OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>& results) {
    return World().OverlapBoxAll(center, size, angle, mask, results);
  }
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = DefaultRaycastLayers()) {
    return World().OverlapCircle(center, radius, mask);
  }
  static int OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results) {
    return World().OverlapCircleAll(center, radius, mask, results);
  }
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = DefaultRaycastLayers()) {
    return World().OverlapPoint(point, mask);
  }
  static int OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& results) {
    return World().OverlapPointAll(point, mask, results);
  }
};

}  // namespace pf
