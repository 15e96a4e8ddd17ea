/*
 * Makes one patrol decision per call, either turning at a wall or walking on, with the sign of the
 * horizontal scale as the remembered direction.
 */
#include "game/level/monsters/monster_patrol.h"

#include <cmath>

#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/transform.h"

namespace pinfall::monster {

void PatrolStep(pf::Transform& transform, pf::Rigidbody2D& body, float speed, float probeLength, pf::LayerMask ground) {
  pf::Vec2 scale = transform.localScale();
  const float facing = scale.x < 0 ? -1.0f : 1.0f;
  const pf::Vec2 eyes = transform.position() + pf::Vec2{0, kWallProbeHeight};
  // With scale.x -2 and probeLength 0.5 the ray reaches 1 unit left; without a hit, speed 1.5
  // gives velocity -3.
  if (pf::Physics2D::Raycast(eyes, {facing, 0}, probeLength * std::fabs(scale.x), ground)) {
    scale.x = -scale.x;
    transform.SetLocalScale(scale);
    return;
  }
  body.SetVelocity({scale.x * speed, body.velocity().y});
}

}  // namespace pinfall::monster
