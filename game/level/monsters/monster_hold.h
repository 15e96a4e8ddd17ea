// Monster hold: what holding means for a monster a bubble or a claw carries. A held
// monster is a kinematic, still body with its trigger and its stand off, so it neither
// falls out of the carrier nor meets anything on the way; a released one is a dynamic
// body with both colliders back and no parent. Each kind adds its own animation and
// flags around these.
#pragma once

#include "game/level/monsters/monster_reactions.h"

namespace pf {
class Transform;
}

namespace pinfall::monster {

/// Freezes the monster's body and switches its trigger and stand off.
void Hold(MonsterParts& parts);

/// Makes the body dynamic again, switches both colliders on and detaches `transform`.
void Release(MonsterParts& parts, pf::Transform& transform);

}  // namespace pinfall::monster
