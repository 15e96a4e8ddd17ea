// RockBallLv43: a rock ball hanging on a rope whose length a lever or slider sets. Control
// value 0 gives StartJoint, 1 gives EndJoint, anything between a length in proportion;
// values outside 0..1 stop at the ends. The rope is a RopeSimulation with the ball
// attached to its end, so the ball swings and can be cut loose like any hanging load.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class RopeSimulation;
}

namespace pinfall {

/// The ball on a rope of variable length.
class RockBallLv43 final : public pf::Behaviour {
 public:
  /// The rope holding the ball (editor-set).
  pf::Ref<pf::RopeSimulation> joint;
  /// Rope length at control value 0.
  float StartJoint = 1.0f;
  /// Rope length at control value 1.
  float EndJoint = 2.0f;

  /// Sets the rope length from a control's fraction (a scene event).
  void ChangDistanceJoint2DFloat(float t);
};

}  // namespace pinfall
