// TrapFireDefault: a fire trap that only buttons and switches light or put out; it may
// start burning.
#pragma once

#include "game/level/traps/trap_fire.h"

namespace pinfall {

/// The plain fire trap.
class TrapFireDefault final : public TrapFire {
 public:
  void OnStart() override;
};

}  // namespace pinfall
