/*
 * Places the chain directly from the wheel's fraction, without a tween, so equal fractions give
 * equal heights. OnStart stores x and z, which each later placement writes back, so it has to run
 * before the first wheel change.
 */
#include "game/level/carriers/crane_lv3.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"

namespace pinfall {

void CraneLv3::OnStart() {
  if (pf::Transform* chain = chainObject.Get())
    steelCenterPosition = {chain->localPosition().x, chain->localPosition().y, chain->localZ()};
}

void CraneLv3::OnSteeringWheelChanged(float leverRotatePercent, bool isOn) {
  // std::clamp lets NaN through, so a non-finite fraction is refused before it can reach the
  // position.
  if (isOn != Direct_Left_Run || !std::isfinite(leverRotatePercent)) return;
  pf::Transform* chain = chainObject.Get();
  if (!chain) return;
  // With chainMoveOn 5 and chainMoveOff 1, a fraction of 0.25 gives 5 + 0.25 * -4 = 4; a fraction
  // of 1.3 counts as 1 and gives 1.
  steelCenterPosition.y = chainMoveOn + std::clamp(leverRotatePercent, 0.0f, 1.0f) * (chainMoveOff - chainMoveOn);
  chain->SetLocalPosition({steelCenterPosition.x, steelCenterPosition.y});
  chain->SetLocalZ(steelCenterPosition.z);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::CraneLv3) {
  using pinfall::CraneLv3;
  return pf::Describe<CraneLv3>("CraneLv3")
      .Field("chainObject", &CraneLv3::chainObject)
      .Field("chainMoveOn", &CraneLv3::chainMoveOn)
      .Field("chainMoveOff", &CraneLv3::chainMoveOff)
      .Field("Direct_Left_Run", &CraneLv3::Direct_Left_Run)
      .Operation("OnSteeringWheelChanged", &CraneLv3::OnSteeringWheelChanged);
}
