// MonsterTurtleMummy115: the mummy that, once it has seen the hero straight ahead, follows
// the hero for good: nothing that later hides the hero stops it. It holds still while the
// hero stands within a tenth of a unit of its x, so it does not jitter underneath.
#pragma once

#include "game/level/monsters/sighted_mummy.h"

namespace pinfall {

/// The mummy that never gives up a chase.
class MonsterTurtleMummy115 final : public SightedMummy {
 public:
  void OnUpdate() override;
};

}  // namespace pinfall
