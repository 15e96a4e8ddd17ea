// GroupBoxLv234: the clock of a level whose pieces move in two groups by turns. Every 5
// seconds each group's flag flips and its pin slides, its chain runs and its rotating
// parts turn with the new value; the second group keeps 2 seconds behind the first.
// Both flags start true, so each group's first tick sends false: at 0 s group 1 goes
// false, at 2 s group 2, at 5 s group 1 true, at 7 s group 2 true, and so on.
//
// Level designer: wire `BarInOut1`/`2` (pins), `tankChain1`/`2` (chains) and the lists
// `rotationAngleController1`/`2`; any of them may be left empty.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pinfall {

class BarInOut;
class RotationAngleController;
class TankChain;

/// The two-group clock.
class GroupBoxLv234 final : public pf::Behaviour {
 public:
  pf::Ref<BarInOut> BarInOut1;
  pf::Ref<BarInOut> BarInOut2;
  pf::Ref<TankChain> tankChain1;
  pf::Ref<TankChain> tankChain2;
  std::vector<pf::Ref<RotationAngleController>> rotationAngleController1;
  std::vector<pf::Ref<RotationAngleController>> rotationAngleController2;
  bool t1 = true;
  bool t2 = true;

  void OnStart() override;

 private:
  static void Drive(bool value, BarInOut* bar, TankChain* chain,
                    const std::vector<pf::Ref<RotationAngleController>>& rotations);
};

}  // namespace pinfall
