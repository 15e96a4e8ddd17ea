#include "game/level/monsters/monster_base.h"

#include "engine/data/component_registry.h"

// Scene files may name a monster by its base; level data may kill one directly.
PF_REGISTER_COMPONENT(pinfall::MonsterBase) {
  return pf::Describe<pinfall::MonsterBase>("MonsterBase")
      .Inherits<pinfall::LockedObject>()
      .Operation("MonsterDieJump", &pinfall::MonsterBase::MonsterDieJump);
}
