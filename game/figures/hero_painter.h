// The hero's painter (figure "hero"): a small round-headed adventurer in an explorer's hat and a
// coloured outfit. It reads the hero's animation by name: idle (breathing and blinking,
// with look-around, stretch and wave variants), off (standing still), walk and run (leg
// and arm swing), jump, fall, happy (three dances, by the digit in the name), open (the
// reach for the treasure), die (crossed eyes, arms thrown up) and die_treasure (sooty).
// Skins "Purple", "Blue", "Green", "Orange", "Red" colour the outfit and hat band;
// "skin_xac_uop" wraps the hero in mummy bandages.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/figure_painter.h"

namespace pinfall {

/// The outfit colour of a hero skin name (unknown names get the first skin's colour).
pf::Color HeroSkinColor(std::string_view skin);

}  // namespace pinfall
