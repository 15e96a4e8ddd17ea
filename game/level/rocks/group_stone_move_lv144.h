// GroupStoneMoveLv144: keeps three stone bars sliding in and out on their own, each on a
// period of its own (4.1 s, 4.6 s, 5.1 s) so they drift in and out of step, and the middle
// one in the opposite phase to the outer two. The first slide of each starts at once and
// they never stop while the level lives.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pinfall {

class BarInOut;

/// The timer of the three stone bars.
class GroupStoneMoveLv144 final : public pf::Behaviour {
 public:
  static constexpr float kPeriod1 = 4.1f;
  static constexpr float kPeriod2 = 4.6f;
  static constexpr float kPeriod3 = 5.1f;

  pf::Ref<BarInOut> BarInOut1;
  pf::Ref<BarInOut> BarInOut2;
  pf::Ref<BarInOut> BarInOut3;
  /// Phase of each bar.
  bool t1 = true;
  bool t2 = true;
  bool t3 = true;

  void OnStart() override;
};

}  // namespace pinfall
