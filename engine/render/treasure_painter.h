// The treasure chest's painter: a wooden chest with gold fittings seen from the front.
// Animation names: close (shut, a glint now and then), open (the lid swings up and the
// gold shows), idle (standing open, sparkling) and burn (charred, smoking).
#pragma once

#include <memory>

#include "engine/render/figure_painter.h"

namespace pf {

/// Makes the chest painter (registered as "treasure").
std::unique_ptr<FigurePainter> MakeTreasurePainter();

}  // namespace pf
