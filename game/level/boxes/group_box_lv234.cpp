/*
 * Runs two separate repeating timers, each of which flips its own flag and hands the new value to
 * one static helper, which passes it to that group's bar, chain and rotation controllers. The
 * groups share the period but no state, so the gap between them comes from the second timer's
 * later first call.
 */
#include "game/level/boxes/group_box_lv234.h"

#include "engine/data/component_registry.h"
#include "game/level/carriers/tank_chain.h"
#include "game/level/mechanisms/bar_in_out.h"
#include "game/level/rotation/rotation_angle_controller.h"

namespace pinfall {

namespace {
constexpr float kPeriod = 5.0f;
constexpr float kSecondGroupDelay = 2.0f;
}  // namespace

void GroupBoxLv234::OnStart() {
  InvokeRepeating(
      [this] {
        // Flipped before use, so between ticks the flag holds the value last sent.
        t1 = !t1;
        Drive(t1, BarInOut1.Get(), tankChain1.Get(), rotationAngleController1);
      },
      0.0f, kPeriod);
  InvokeRepeating(
      [this] {
        t2 = !t2;
        Drive(t2, BarInOut2.Get(), tankChain2.Get(), rotationAngleController2);
      },
      kSecondGroupDelay, kPeriod);
}

void GroupBoxLv234::Drive(bool value, BarInOut* bar, TankChain* chain,
                          const std::vector<pf::Ref<RotationAngleController>>& rotations) {
  // The bar and chain are looked up afresh on each tick, and an empty one is skipped without
  // holding up the rest of its group.
  if (bar) bar->ChangInOutBool(value);
  if (chain) chain->TankChainRunBool(value);
  for (const pf::Ref<RotationAngleController>& ref : rotations)
    if (RotationAngleController* rotation = ref.Get()) rotation->ChangeAngleMultiClick(value);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GroupBoxLv234) {
  using pinfall::GroupBoxLv234;
  return pf::Describe<GroupBoxLv234>("GroupBoxLv234")
      .Field("BarInOut1", &GroupBoxLv234::BarInOut1)
      .Field("BarInOut2", &GroupBoxLv234::BarInOut2)
      .Field("tankChain1", &GroupBoxLv234::tankChain1)
      .Field("tankChain2", &GroupBoxLv234::tankChain2)
      .Field("rotationAngleController1", &GroupBoxLv234::rotationAngleController1)
      .Field("rotationAngleController2", &GroupBoxLv234::rotationAngleController2)
      .Field("t1", &GroupBoxLv234::t1)
      .Field("t2", &GroupBoxLv234::t2);
}
