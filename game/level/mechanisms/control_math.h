// Small sums the controls share: where a knob or lever stands between its two rests as a
// fraction, and an angle brought into the half-open turn the controls measure in.
#pragma once

#include <algorithm>
#include <cmath>

namespace pinfall {

/// clamp01((value - off) / (on - off)). Two equal rests leave no way to travel: the
/// control then counts as already where `headingOn` sends it (so the move takes no time).
inline float RestFraction(float value, float off, float on, bool headingOn) {
  const float span = on - off;
  if (!(std::fabs(span) > 1e-6f)) return headingOn ? 1.0f : 0.0f;
  const float f = (value - off) / span;
  if (!std::isfinite(f)) return headingOn ? 1.0f : 0.0f;
  return std::clamp(f, 0.0f, 1.0f);
}

/// `degrees` taken into (-180, 180].
inline float HalfTurn(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

}  // namespace pinfall
