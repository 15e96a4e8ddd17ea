// boughLv272: a branch that drifts at a constant velocity, set on its body every frame so
// nothing it meets slows it. Give it a kinematic Rigidbody2D (a dynamic one also works
// but still falls between frames); `SpeedMove` is the velocity in world units a second.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Rigidbody2D;
}

namespace pinfall {

/// The drifting branch.
class boughLv272 final : public pf::Behaviour {
 public:
  pf::Vec2 SpeedMove;
  pf::Ref<pf::Rigidbody2D> rigidbody2D;

  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace pinfall
