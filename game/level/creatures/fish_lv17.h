// FishLv17: a fish hidden under the water until its zone (BoxCheckFishLv17) calls it
// below whatever entered; it leaps up and swallows the first hero or rock ball it
// touches: the prey vanishes inside it and the fish's box goes off, so it swallows once.
// A swallowed hero is dead (HeroController::KillBySwallow): the lose panel follows.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// The leaping fish.
class FishLv17 final : public pf::Behaviour {
 public:
  void OnTriggerBegin(pf::Collider2D& other) override;

 private:
  void Swallow(pf::Collider2D& prey);
};

}  // namespace pinfall
