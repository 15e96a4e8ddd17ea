// TravelFraction: where a carrier stands between its "off" and "on" rests, as a fraction
// (0 at off, 1 at on), so that a reversed command takes only the time of the way back.
#pragma once

#include <algorithm>
#include <cmath>

namespace pinfall {

/// clamp01((at - off) / (on - off)); 0 when the two rests coincide or `at` is not finite.
inline float TravelFraction(float at, float off, float on) {
  const float span = on - off;
  if (span == 0.0f || !std::isfinite(at)) return 0.0f;
  const float p = (at - off) / span;
  return std::isfinite(p) ? std::clamp(p, 0.0f, 1.0f) : 0.0f;
}

}  // namespace pinfall
