// MonsterTurtleMummy129: the mummy that follows the hero only while it can see the hero:
// when something on the sight layers comes between them, it stops and stands idle until
// it sees the hero again. It rests while the level is over and while level wiring holds it
// (isAttack), and level wiring may also kill it (MonsterDie).
#pragma once

#include "game/level/monsters/sighted_mummy.h"

namespace pinfall {

/// The mummy that gives up when it loses sight of the hero.
class MonsterTurtleMummy129 final : public SightedMummy {
 public:
  /// While set the mummy stands still (level wiring sets it).
  bool isAttack = false;

  /// The cry, then Die once and the mummy gone (level wiring).
  void MonsterDie();

  void OnUpdate() override;
};

}  // namespace pinfall
