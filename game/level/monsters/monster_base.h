// MonsterBase: what other objects may do to a monster they meet. The hero landing on one
// and a coin box bumped under one call MonsterDieJump; a spring calls MonsterJump. Only
// the patrolling mushroom is one; the other kinds are plain components, so a caller that
// looks for a MonsterBase on them finds none and treats them as deadly to touch.
// A component has a single behaviour base, so MonsterBase builds on LockedObject: every
// monster that can be stomped can also be carried by a bubble or a claw.
#pragma once

#include "engine/core/vec2.h"
#include "game/hero/locked_object.h"

namespace pinfall {

/// Base of the monsters others can kill or launch.
class MonsterBase : public LockedObject {
 public:
  /// Launched by a spring; monsters stay where they are.
  virtual void MonsterJump(pf::Vec2 jump) {}
  /// Killed by a stomp or a coin box: the monster hops and falls out of the level.
  virtual void MonsterDieJump() {}
};

}  // namespace pinfall
