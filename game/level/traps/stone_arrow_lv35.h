// Stone_arrowLv35: a held arrow that, once released, cuts the chain it flies through:
// touching one of the chain's "Rope" links breaks the chain at that link.
#pragma once

#include "engine/scene/ref.h"
#include "game/level/traps/held_stone_arrow.h"

namespace pf {
class Collider2D;
class GameObject;
}  // namespace pf

namespace pinfall {

/// The chain-cutting arrow.
class Stone_arrowLv35 final : public HeldStoneArrow {
 public:
  /// The object carrying the chain (its BoxChainLv35 component) that the arrow can cut.
  pf::Ref<pf::GameObject> BoxChainLv35;

  void OnTriggerBegin(pf::Collider2D& other) override;
};

}  // namespace pinfall
