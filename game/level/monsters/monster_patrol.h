// Monster patrol: the walk of a monster that turns at walls, run every fixed step by the
// kinds that patrol. The facing is the sign of the object's horizontal scale and its size
// scales both the speed and the reach of the wall probe, so a level can make a monster
// that is faster and sees further just by scaling it.
#pragma once

#include "engine/physics/layer_mask.h"

namespace pf {
class Rigidbody2D;
class Transform;
}  // namespace pf

namespace pinfall::monster {

/// Height above the monster's origin at which it looks for walls.
inline constexpr float kWallProbeHeight = 0.5f;

/// One step: a wall within `probeLength` ahead (on `ground`) turns the monster round and
/// leaves its velocity for this step; otherwise it walks at `speed` keeping its fall.
void PatrolStep(pf::Transform& transform, pf::Rigidbody2D& body, float speed, float probeLength, pf::LayerMask ground);

}  // namespace pinfall::monster
