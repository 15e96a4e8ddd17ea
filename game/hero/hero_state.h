// HeroState: the states of the level's hero. Die and DieTreasure are final: once the hero
// is in either, no other state is accepted until the level scene is loaded again. Turn is
// momentary (the turn ends at once in the new facing). Level scripts and mechanisms name
// states when they call HeroController::ChangeState.
#pragma once

#include <cstdint>
#include <string_view>

namespace pinfall {

/// The hero's state (32-bit; scene files may name the values).
enum class HeroState : std::int32_t {
  None = 0,         ///< not a usable state; requesting it logs an error
  Off = 1,          ///< standing still after the player stopped, or held by a mechanism
  Idle = 2,         ///< standing; the physics step picks the animation
  Walk = 3,         ///< walking the way it faces
  Happy = 4,        ///< victory
  Die = 5,          ///< killed (final)
  DieTreasure = 6,  ///< killed by a trapped treasure (final)
  Turn = 7,         ///< turning to the new facing
};

/// The value's own name ("Walk") for logs; "None" for a number outside the enumeration.
constexpr std::string_view HeroStateName(HeroState state) {
  switch (state) {
    case HeroState::Off: return "Off";
    case HeroState::Idle: return "Idle";
    case HeroState::Walk: return "Walk";
    case HeroState::Happy: return "Happy";
    case HeroState::Die: return "Die";
    case HeroState::DieTreasure: return "DieTreasure";
    case HeroState::Turn: return "Turn";
    case HeroState::None: break;
  }
  return "None";
}

/// True for the two final states.
constexpr bool IsDeathState(HeroState state) { return state == HeroState::Die || state == HeroState::DieTreasure; }

}  // namespace pinfall
