// BeeLv38: a bee that first flies to a point of the level and, once there, chases the
// hero and stings him on touch (unless he is shielded).
#pragma once

#include "engine/scene/ref.h"
#include "game/level/bees/single_bee.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The bee that takes a detour before the chase.
class BeeLv38 final : public SingleBee {
 public:
  /// The chaser aims this far above the hero's feet.
  static constexpr float kAimLift = 0.6f;

  /// The first destination (editor-set).
  pf::Ref<pf::Transform> Target1;
  /// Set on reaching Target1; from then on the bee chases the hero.
  bool active = false;

  void OnStart() override;
  void OnUpdate() override;

 protected:
  bool StingBlocked(const HeroController& hero) const override;
};

}  // namespace pinfall
