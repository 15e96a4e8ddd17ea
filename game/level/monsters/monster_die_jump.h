// Monster die-jump: the death of a monster killed by lava or a trap. It hops up and, with
// its solid part gone, falls through the level and out of view in front of everything it
// passes; its object stays active. The kind plays its own cry, sets its own dead flag and
// switches its trigger off a moment later, so the hop still meets what it lands in.
#pragma once

#include <string_view>

#include "game/level/monsters/monster_reactions.h"

namespace pinfall::monster {

/// Sorting order of a dying monster, in front of the level it falls through.
inline constexpr int kDyingOrder = 300;
/// Seconds after the hop before the trigger goes too.
inline constexpr float kDieJumpTriggerDelay = 0.2f;

/// The hop itself: the stand off, the figure unmasked and in front, `animation` once,
/// gravity doubled and the body thrown up.
void DieJump(MonsterParts& parts, std::string_view animation);

}  // namespace pinfall::monster
