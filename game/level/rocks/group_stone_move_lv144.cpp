/*
 * Flips three phases on independent repeating timers, all started in OnStart without delay, and
 * hands each to its bar through ChangInOutBool. A phase flips even when its bar is unset, so it
 * follows the timer and not the bar.
 */
#include "game/level/rocks/group_stone_move_lv144.h"

#include "engine/data/component_registry.h"
#include "game/level/mechanisms/bar_in_out.h"

namespace pinfall {

void GroupStoneMoveLv144::OnStart() {
  InvokeRepeating(
      [this] {
        t1 = !t1;
        if (BarInOut* stone = BarInOut1.Get()) stone->ChangInOutBool(t1);
      },
      0, kPeriod1);
  // The middle bar is handed its phase from before the flip: opposite to the other two.
  InvokeRepeating(
      [this] {
        // From the default true, the first tick hands this bar true and leaves t2 false, while the
        // outer bars are handed false.
        const bool old = t2;
        t2 = !t2;
        if (BarInOut* stone = BarInOut2.Get()) stone->ChangInOutBool(old);
      },
      0, kPeriod2);
  InvokeRepeating(
      [this] {
        t3 = !t3;
        if (BarInOut* stone = BarInOut3.Get()) stone->ChangInOutBool(t3);
      },
      0, kPeriod3);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GroupStoneMoveLv144) {
  using pinfall::GroupStoneMoveLv144;
  return pf::Describe<GroupStoneMoveLv144>("GroupStoneMoveLv144")
      .Field("BarInOut1", &GroupStoneMoveLv144::BarInOut1)
      .Field("BarInOut2", &GroupStoneMoveLv144::BarInOut2)
      .Field("BarInOut3", &GroupStoneMoveLv144::BarInOut3)
      .Field("t1", &GroupStoneMoveLv144::t1)
      .Field("t2", &GroupStoneMoveLv144::t2)
      .Field("t3", &GroupStoneMoveLv144::t3);
}
