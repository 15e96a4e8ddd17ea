// TriBlockLv29: a seesaw block that throws the hero standing on it when a rock ball lands
// on its other end. Its trigger notes whether the hero is on it; a "RockBall" entering
// the trigger then throws the hero by `AdForceHero` (through the hero's own launch, which
// the ground's friction does not eat).
//
// Level designer: one trigger collider covering both ends of the block's top;
// `AdForceHero` (the throw's x and y; (1, 1)).
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"

namespace pf {
class Collider2D;
}

namespace pinfall {

/// The throwing block.
class TriBlockLv29 final : public pf::Behaviour {
 public:
  pf::Vec2 AdForceHero{1, 1};
  bool haveHero = false;

  void OnTriggerBegin(pf::Collider2D& other) override;
  void OnTriggerEnd(pf::Collider2D& other) override;
};

}  // namespace pinfall
