// Stone_arrowLv91: a held arrow that a button releases.
#pragma once

#include "game/level/traps/held_stone_arrow.h"

namespace pinfall {

/// The plain held arrow.
class Stone_arrowLv91 final : public HeldStoneArrow {};

}  // namespace pinfall
