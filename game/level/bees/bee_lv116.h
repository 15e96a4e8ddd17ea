// BeeLv116: a bee that chases the hero all the time and stings him on touch. It checks
// no shield: it holds the hero itself (stopped and locked) instead of the usual freeze.
#pragma once

#include "game/level/bees/single_bee.h"

namespace pinfall {

/// The relentless chaser.
class BeeLv116 final : public SingleBee {
 public:
  /// The chaser aims this far above the hero's feet.
  static constexpr float kAimLift = 0.6f;

  void OnStart() override;
  void OnUpdate() override;

 protected:
  bool MayStartSting(const HeroController& hero) const override;
  bool StingBlocked(const HeroController& hero) const override;
  void FreezeHero(HeroController& hero) override;
};

}  // namespace pinfall
