// Ease: the shapes a tween's progress can take between its start and its end. Each
// curve maps a normalised time t in [0, 1] to a progress that starts at 0 and ends at 1
// (Back and Elastic overshoot on the way). The tween manager evaluates them every
// frame; game code only names them (SetEase(Ease::Linear)).
#pragma once

#include <cstdint>
#include <string_view>

namespace pf {

/// The easing curves. Out-quad is the library default.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Number of curves in Ease (for tables that cover them all).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of `ease` at normalised time `t` (clamped to [0, 1]). Exactly 0 at t = 0
/// and exactly 1 at t = 1 for every curve.
float EaseValue(Ease ease, float t);

/// The curve's name as written in Ease ("OutQuad"), for logs and tests.
std::string_view EaseName(Ease ease);

}  // namespace pf
