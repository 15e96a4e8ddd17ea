// ColorGradient: colours at points of a 0..1 range, read back blended linearly; what a
// water surface's animated colours cycle through. Scene files give it as
//   {"keys": [{"time": 0, "color": "#3C8CF0"}, {"time": 1, "color": "#1E50B4"}]}.
#pragma once

#include <vector>

#include "engine/core/color.h"

namespace pf {

/// One colour stop.
struct ColorKey {
  /// Where the stop sits, 0..1.
  float time = 0.0f;
  Color color = Color::White();
};

/// A gradient of colour stops (any order in files; read in time order).
struct ColorGradient {
  std::vector<ColorKey> keys;
  /// The colour at `t` (clamped to the first and last stop; NaN reads as 0); white when
  /// there are none.
  Color Evaluate(float t) const;
};

}  // namespace pf
