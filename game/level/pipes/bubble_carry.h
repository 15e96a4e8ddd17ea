// What every bubble does alike with what it carries: where a rider hangs below it, how far
// a catch lifts it, and the burst left where it pops.
#pragma once

#include "engine/core/vec2.h"

namespace pf {
class Engine;
class Rigidbody2D;
class Transform;
}  // namespace pf

namespace pinfall {
struct WindDrift;
}

namespace pinfall::bubble_carry {

/// A catch lifts the bubble this far at once, so the rider clears whatever it stood on.
inline constexpr float kCatchLift = 0.3f;
/// A rider's local position under the bubble's centre.
inline constexpr pf::Vec2 kRiderOffset{0, -0.65f};
/// Seconds the burst effect stays out of the pool.
inline constexpr float kBreakSeconds = 1.0f;

/// Makes `rider` a child of `bubble` hanging at the rider offset.
void HoldBelow(pf::Transform& rider, pf::Transform& bubble);
/// Takes the shared burst effect from the pool at `position` for a second.
void BreakEffect(pf::Engine& engine, pf::Vec2 position);
/// One fixed step of a bubble's flight: rising at `riseSpeed` while it carries (0 while
/// it waits), plus whatever the wind where it floats adds.
void Fly(pf::Rigidbody2D& body, WindDrift& wind, float riseSpeed);

}  // namespace pinfall::bubble_carry
