/*
 * Maps a control's fraction onto a rope length in a straight line and hands the result to the
 * rope.
 */
#include "game/level/rocks/rock_ball_lv43.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/physics/rope_simulation.h"

namespace pinfall {

void RockBallLv43::ChangDistanceJoint2DFloat(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // With lengths 1 and 2, t = 0.25 gives 1.25; a StartJoint above EndJoint simply shortens the
  // rope as t rises.
  if (pf::RopeSimulation* rope = joint.Get()) rope->SetLength(StartJoint + t * (EndJoint - StartJoint));
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RockBallLv43) {
  using pinfall::RockBallLv43;
  return pf::Describe<RockBallLv43>("RockBallLv43")
      .Field("joint", &RockBallLv43::joint)
      .Field("StartJoint", &RockBallLv43::StartJoint)
      .Field("EndJoint", &RockBallLv43::EndJoint)
      .Operation("ChangDistanceJoint2DFloat", &RockBallLv43::ChangDistanceJoint2DFloat);
}
