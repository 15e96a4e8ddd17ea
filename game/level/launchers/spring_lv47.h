// SpringLv47: a spring that throws the hero (set upright first, so a tilted hero leaves
// straight), the rock ball and the monster in its trigger, all at Direct. A monster is
// thrown through its MonsterJump, which most kinds leave empty: they stay where they
// are. See directional_spring.h for the shared fields.
//
// Fields: _haveRockBall (the rock ball's body), _haveMonster (the monster), both noted
// by the trigger.
#pragma once

#include "engine/scene/ref.h"
#include "game/level/launchers/directional_spring.h"

namespace pf {
class Rigidbody2D;
}

namespace pinfall {

class MonsterBase;

/// The hero, rock ball and monster spring.
class SpringLv47 final : public DirectionalSpring {
 public:
  /// The rock ball and the monster in the trigger, or none.
  pf::Ref<pf::Rigidbody2D> _haveRockBall;
  pf::Ref<MonsterBase> _haveMonster;

 private:
  void Launch() override;
  void OtherIn(pf::Collider2D& other) override;
  void OtherOut(pf::Collider2D& other) override;
};

}  // namespace pinfall
