// RectMask: clips the drawing and the hits of an object's children to the object's
// rectangle (a scroll view's viewport shows only the page in view, and the pages outside
// it cannot be pressed). The object's own graphics are not clipped.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

/// Clips the children of its object to the object's rectangle while enabled.
class RectMask final : public Behaviour, public PointerTransparent {};

}  // namespace pf
