// ItemCoinGem: a loose coin or gem lying in a level. The hero picks it up through its own
// "Coin" contact; this component only answers lava, which burns the coin away in a puff
// of smoke before the hero can reach it.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// A coin or gem that lava destroys.
class ItemCoinGem final : public pf::Behaviour {
 public:
  /// Seconds the smoke of a burnt coin stays before it goes back to the pool.
  static constexpr float kSmokeSeconds = 0.7f;

  void OnTriggerBegin(pf::Collider2D& other) override;
};

}  // namespace pinfall
