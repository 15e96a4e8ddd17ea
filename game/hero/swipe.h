// Swipe and CardinalDirection: the eight compass directions of a finger swipe, also used
// as the hero's facing (only Left and Right face anywhere). CardinalDirection holds the
// unnormalised vector of each; the swipe detector compares a swipe with them in the
// order of kCardinalDirections.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/vec2.h"

namespace pinfall {

/// A swipe direction, or the hero's facing (32-bit).
enum class Swipe : std::int32_t {
  None = 0,
  Up = 1,
  Down = 2,
  Left = 3,
  Right = 4,
  UpLeft = 5,
  UpRight = 6,
  DownLeft = 7,
  DownRight = 8,
};

/// The vector of each direction. The diagonals are not normalised.
struct CardinalDirection {
  CardinalDirection() = delete;
  static constexpr pf::Vec2 Up{0, 1};
  static constexpr pf::Vec2 Down{0, -1};
  static constexpr pf::Vec2 Right{1, 0};
  static constexpr pf::Vec2 Left{-1, 0};
  static constexpr pf::Vec2 UpRight{1, 1};
  static constexpr pf::Vec2 UpLeft{-1, 1};
  static constexpr pf::Vec2 DownRight{1, -1};
  static constexpr pf::Vec2 DownLeft{-1, -1};
};

/// The directions a swipe is matched against, first match wins (the four straight ones
/// first, so a swipe that suits both a straight and a diagonal direction is straight).
inline constexpr std::array<std::pair<Swipe, pf::Vec2>, 8> kCardinalDirections{{
    {Swipe::Up, CardinalDirection::Up},
    {Swipe::Down, CardinalDirection::Down},
    {Swipe::Right, CardinalDirection::Right},
    {Swipe::Left, CardinalDirection::Left},
    {Swipe::UpRight, CardinalDirection::UpRight},
    {Swipe::UpLeft, CardinalDirection::UpLeft},
    {Swipe::DownRight, CardinalDirection::DownRight},
    {Swipe::DownLeft, CardinalDirection::DownLeft},
}};

/// The value's own name ("UpLeft") for logs.
constexpr std::string_view SwipeName(Swipe swipe) {
  switch (swipe) {
    case Swipe::Up: return "Up";
    case Swipe::Down: return "Down";
    case Swipe::Left: return "Left";
    case Swipe::Right: return "Right";
    case Swipe::UpLeft: return "UpLeft";
    case Swipe::UpRight: return "UpRight";
    case Swipe::DownLeft: return "DownLeft";
    case Swipe::DownRight: return "DownRight";
    case Swipe::None: break;
  }
  return "None";
}

}  // namespace pinfall
