// MovePossInOut: moves its Target between two local positions ("in" and "out") when a
// control's bool list calls it; a new command restarts from where the target stands.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace pf {
class AudioSource;
class Transform;
}  // namespace pf

namespace pinfall {

/// A two-position mover.
class MovePossInOut final : public pf::Behaviour {
 public:
  /// Local positions of Target at "in" and "out".
  pf::Vec2 PossIn;
  pf::Vec2 PossOut;
  /// The moving object.
  pf::Ref<pf::Transform> Target;
  /// Seconds per move.
  float MoveTime = 0.2f;
  /// The running move, or none.
  pf::Tween tween;
  /// This object's own audio source (the move sound), or null.
  pf::Ref<pf::AudioSource> audioSource;

  /// Moves to PossIn (true) or PossOut (false).
  void ChangInOutBool(bool t);

  void OnCreate() override;
};

}  // namespace pinfall
