// FxBoxCoin: the coin that pops out of a bumped coin box. It is a pooled effect: its
// animation ends with an event calling EndAnimation, which leaves a floating coin text
// where the coin vanished and hands the effect back to the pool. It grants no coins.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// The pooled coin-box effect.
class FxBoxCoin final : public pf::Behaviour {
 public:
  /// Seconds the coin text stays before it goes back to the pool.
  static constexpr float kTextSeconds = 0.5f;

  /// Spawns the coin text at the effect's position and returns the effect to the pool.
  void EndAnimation();
};

}  // namespace pinfall
