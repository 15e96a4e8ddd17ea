// Stone_arrowLv104: a held arrow that fires itself when its sight ray's first hit is the
// hero, and sticks into the first ground it meets, moving with it from then on.
#pragma once

#include "engine/physics/layer_mask.h"
#include "game/level/traps/held_stone_arrow.h"

namespace pf {
class Collider2D;
}

namespace pinfall {

/// The watching arrow.
class Stone_arrowLv104 final : public HeldStoneArrow {
 public:
  /// Length of the sight ray, world units.
  float _distanceHit = 3.0f;
  /// Direction of the sight ray, world space.
  pf::Vec2 _directHit{-1, 0};
  /// What the sight ray can hit; anything on it between the arrow and the hero hides him.
  pf::LayerMask LayerHit;
  /// Already fired.
  bool isHit = false;

  void OnUpdate() override;
  void OnTriggerBegin(pf::Collider2D& other) override;

  void AddForce() override;
};

}  // namespace pinfall
