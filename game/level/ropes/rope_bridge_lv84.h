// RopeBridgeLv84: a bridge hung on ropes that a control steps through a list of X
// positions. Each call picks the next position (wrapping round; the first call goes to
// Poss[1]) and eases the bridge there, a share Speed x frame time of the way left every
// frame, so it slows as it arrives. A new call takes over from wherever the bridge is.
//
// Level designer: `Poss` (world X positions; at least one), `Speed` (1), `index` (the
// position it starts at; 0). Give the object a kinematic Rigidbody2D and its colliders,
// and an AudioSource for the creak (optional).
#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Rigidbody2D;
}  // namespace pf

namespace pinfall {

/// The stepping bridge.
class RopeBridgeLv84 final : public pf::Behaviour {
 public:
  std::vector<float> Poss;
  float Speed = 1.0f;
  int index = 0;
  pf::Ref<pf::Rigidbody2D> rigidbody2D;
  pf::Ref<pf::AudioSource> audioSource;

  /// Moves on to the next position.
  void MoveToPoss();

  void OnCreate() override;

 private:
  pf::Routine MoveRoutine(pf::Vec2 target);
  pf::RoutineHandle move_;
};

}  // namespace pinfall
