// SightedMummy: what the two mummies that chase on sight share (MonsterTurtleMummy115 and
// MonsterTurtleMummy129). Such a mummy stands idle until a ray straight ahead at its waist
// meets the hero within six units; then it walks after the hero each frame, and each kind
// decides how it turns and whether it ever gives up. The hero cannot stomp it and dies
// touching it. Lava and fire make it fall over in a puff of smoke and vanish when its
// death animation ends. Bubbles and claws may carry it; while held its BoxStand, the solid
// part, is off.
#pragma once

#include <string>

#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/ref.h"
#include "game/hero/locked_object.h"

namespace pf {
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// Base of the mummies that chase the hero once they see it.
class SightedMummy : public LockedObject {
 public:
  /// How far ahead the mummy sees, from this height above its feet.
  static constexpr float kSightLength = 6.0f;
  static constexpr float kSightHeight = 0.5f;
  /// Seconds the smoke of a fall-over stays before it goes back to the pool.
  static constexpr float kSmokeSeconds = 0.7f;

  /// The mummy's skeleton (editor-set; its own or a child's when left empty).
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// Animation names (editor-set).
  std::string idle;
  std::string walk;
  std::string Die;
  /// Layers the sight ray meets (editor-set). Anything on them other than the hero hides
  /// the hero behind it.
  pf::LayerMask LayerHero;
  /// The solid part, switched off while held (editor-set).
  pf::Ref<pf::GameObject> BoxStand;
  /// Held: the mummy neither looks nor moves.
  bool isLock = false;
  /// Chasing the hero.
  bool isAutoMove = false;
  /// Chasing speed, units per second.
  float Speed = 1.0f;
  /// Dead: every frame and contact is ignored.
  bool IsDie = false;

  void LockObject() override;
  void UnLockObject() override;

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 protected:
  /// What the sight ray meets first, straight ahead the way the mummy faces.
  pf::RaycastHit2D Look() const;
  static bool IsHero(const pf::RaycastHit2D& hit);
  void StartChase();
  void StopChase();
  /// Turns to `facing` (+1 right, -1 left) and walks that way at Speed.
  void WalkFacing(float facing);
  /// Plays Die once and switches the object off when it ends; the mummy stops at once.
  void DieThenVanish();
  void PlayLoop(const std::string& name);

  pf::Ref<pf::Rigidbody2D> body_;

 private:
  void FallOver();
};

}  // namespace pinfall
