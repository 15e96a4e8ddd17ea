// SpringLv17: a spring that throws the hero (set upright first) and the rock ball in its
// trigger, both at Direct; see directional_spring.h for the shared fields.
//
// Fields: RockBall (the body of the rock ball in the trigger, noted by the trigger).
#pragma once

#include "engine/scene/ref.h"
#include "game/level/launchers/directional_spring.h"

namespace pf {
class Rigidbody2D;
}

namespace pinfall {

/// The hero and rock ball spring.
class SpringLv17 final : public DirectionalSpring {
 public:
  /// The rock ball in the trigger, or none.
  pf::Ref<pf::Rigidbody2D> RockBall;

 private:
  void Launch() override;
  void OtherIn(pf::Collider2D& other) override;
  void OtherOut(pf::Collider2D& other) override;
};

}  // namespace pinfall
