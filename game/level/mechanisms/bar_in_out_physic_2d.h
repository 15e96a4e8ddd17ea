// BarInOutPhysic2d: a bar moved by physics instead of a tween. A control's state starts
// its rigid body moving up (true) or down (false) at a set speed; the body keeps that
// velocity until the next call.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Rigidbody2D;
}

namespace pinfall {

/// The physical bar.
class BarInOutPhysic2d final : public pf::Behaviour {
 public:
  /// The body to move.
  pf::Ref<pf::Rigidbody2D> body;
  /// The velocity; only the size of its y counts, the sign comes from the call.
  pf::Vec2 vec;
  /// The velocity last applied.
  pf::Vec2 vecMove;

  /// Up at |vec.y| when `t`, down when not (x from vec either way).
  void ChangInOutBool_TransY(bool t);
};

}  // namespace pinfall
