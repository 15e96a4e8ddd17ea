#include "engine/fluid/color_gradient.h"

#include <cmath>

#include "engine/data/component_registry.h"

namespace pf {

Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  // A NaN matches no stop on either side; it reads as the start of the range.
  if (std::isnan(t)) t = 0.0f;
  // Few stops: a scan for the nearest stop on each side keeps any file order working.
  const ColorKey* below = nullptr;
  const ColorKey* above = nullptr;
  for (const ColorKey& k : keys) {
    if (k.time <= t && (!below || k.time >= below->time)) below = &k;
    if (k.time >= t && (!above || k.time < above->time)) above = &k;
  }
  if (!below && !above) return keys.front().color;  // only stops at NaN times: no order to read
  if (!below) return above->color;
  if (!above) return below->color;
  const float span = above->time - below->time;
  if (span <= 0.0f) return below->color;
  return Color::Lerp(below->color, above->color, (t - below->time) / span);
}

PF_REGISTER_STRUCT(ColorKey) {
  return pf::Describe<ColorKey>("ColorKey").Field("time", &ColorKey::time).Field("color", &ColorKey::color);
}
PF_REGISTER_STRUCT(ColorGradient) {
  return pf::Describe<ColorGradient>("ColorGradient").Field("keys", &ColorGradient::keys);
}

}  // namespace pf
