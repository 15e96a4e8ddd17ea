// Random: the game's one seeded random source (`--seed`). Everything that must replay
// the same draws from the engine's instance; nothing uses std::rand or the clock.
#pragma once

#include <cstdint>

namespace pf {

/// A small, fast, seedable generator (SplitMix64 seeding a xoshiro128**), identical on
/// every platform so that replays recorded anywhere reproduce.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  /// A uniformly distributed 32-bit value.
  std::uint32_t NextU32();
  /// A float in [0, 1).
  float Value();
  /// A float in [min, max] (order-insensitive, like the runtime the data was written for).
  float Range(float min, float max);
  /// An int in [min, max) (max exclusive); returns min when max <= min.
  int Range(int min, int max);

 private:
  std::uint32_t s_[4] = {};
};

}  // namespace pf
