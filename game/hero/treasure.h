// Treasure: the chest every level is played for. The hero touching it starts the victory
// and the chest swings open; lava or fire reaching it first burns it, which loses the
// level even when the hero was already celebrating. A burnt chest is final and ignores
// every later contact. Bubbles and claws may carry it (LockedObject).
#pragma once

#include <string>
#include <vector>

#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/ref.h"
#include "game/hero/locked_object.h"

namespace pf {
class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace pf

namespace pinfall {

/// The level's treasure chest.
class Treasure final : public LockedObject {
 public:
  /// Seconds from the hero's touch to the lid opening.
  static constexpr float kOpenDelay = 0.3f;
  /// Seconds the smoke or flames of a burnt chest stay before they go back to the pool.
  static constexpr float kBurnFxSeconds = 0.7f;

  /// The chest's skeleton (editor-set; its own when left empty).
  pf::Ref<pf::SkeletonAnimation> skeletonAnimation;
  /// Animation names: shut, opening, standing open, burning (editor-set).
  std::string anim_close = "close";
  std::string anim_open = "open";
  std::string anim_idle = "idle";
  std::string anim_burn = "burn";
  /// Taken from its own object once before the first frame.
  pf::Ref<pf::Rigidbody2D> _rigidbody2D;
  /// Burnt: every later contact is ignored.
  bool _isBurn = false;
  /// Held by a carrier.
  bool isLock = false;

  void LockObject() override;
  void UnLockObject() override;

  void OnStart() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void HeroCheck();
  void BurnByLava(pf::Collider2D& lava);
  void BurnByFire();
  pf::Routine OpenRoutine();
  void PlayAnimation(const std::string& name, bool loop);

  std::vector<pf::RaycastHit2D> hits_;  // reused by the lava ray
};

}  // namespace pinfall
