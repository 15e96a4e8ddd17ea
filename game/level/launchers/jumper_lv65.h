// JumperLv65: a bounce pad with two throws that a switch picks between: force1 (straight
// up, (0, 10) by default) or force2 (long and flat, (5, 1); the one in use at the start).
// The throw is in world axes, whatever the pad's tilt. Otherwise it bounces as
// JumperDefault does (see jumper_default.h).
//
// Fields: animation, AddTagTrigger (as JumperDefault), force1, force2, AddVeclocity (the
// launch velocity in use).
// Called by: a control's callback list, SetForce(bool): true picks force1, false force2.
#pragma once

#include "game/level/launchers/jumper_default.h"

namespace pinfall {

/// The two-throw pad.
class JumperLv65 final : public JumperBase {
 public:
  pf::Vec2 force1{0, 10};
  pf::Vec2 force2{5, 1};
  /// The launch velocity in use.
  pf::Vec2 AddVeclocity;

  /// Picks force1 (true) or force2 (false).
  void SetForce(bool t);

  void OnCreate() override;

 private:
  pf::Vec2 LaunchVelocity() const override { return AddVeclocity; }
};

}  // namespace pinfall
