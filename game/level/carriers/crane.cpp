/*
 * Turns one lever command into linear tweens for the two wheels and the chain, which share one
 * duration and so finish together. The duration comes from where the chain hangs now, which is why
 * a reversal takes only the time for the way back.
 */
#include "game/level/carriers/crane.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/level/carriers/travel_fraction.h"

namespace pinfall {

void Crane::OnSwitchLeverChangeDone(bool isOn) {
  if (isOn == lastChange) return;
  pf::Transform* chain = chainObject.Get();
  // p is the chain's share of the way from off to on. With off 0, on 4 and the chain at 1, p is
  // 0.25: of 2 seconds, turning on takes 1.5 and turning off 0.5. Without a chain p stands for the
  // opposite end, so the wheels get the full time.
  const float p = chain ? TravelFraction(chain->localPosition().y, chainMoveOff, chainMoveOn) : (isOn ? 0.0f : 1.0f);
  const float duration = std::max(0.0f, actionTime) * (isOn ? 1.0f - p : p);
  const float wheelAngle = isOn ? wheelRotationOn.z : wheelRotationOff.z;

  // The old tweens would go on pulling the same parts towards the opposite end.
  wheelRotateTweener.Kill();
  wheel2RotateTweener.Kill();
  chainMoveTweener.Kill();
  if (pf::Transform* w = wheel.Get())
    wheelRotateTweener = pf::Tweens::RotateLocal(*w, wheelAngle, duration).SetEase(pf::Ease::Linear);
  if (pf::Transform* w = wheel2.Get())
    wheel2RotateTweener = pf::Tweens::RotateLocal(*w, wheelAngle, duration).SetEase(pf::Ease::Linear);
  if (chain)
    chainMoveTweener =
        pf::Tweens::MoveLocalY(*chain, isOn ? chainMoveOn : chainMoveOff, duration).SetEase(pf::Ease::Linear);
  lastChange = isOn;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Crane) {
  using pinfall::Crane;
  return pf::Describe<Crane>("Crane")
      .Field("actionTime", &Crane::actionTime)
      .Field("wheel", &Crane::wheel)
      .Field("wheel2", &Crane::wheel2)
      .Field("wheelRotationOn", &Crane::wheelRotationOn)
      .Field("wheelRotationOff", &Crane::wheelRotationOff)
      .Field("chainObject", &Crane::chainObject)
      .Field("chainMoveOn", &Crane::chainMoveOn)
      .Field("chainMoveOff", &Crane::chainMoveOff)
      .Field("lastChange", &Crane::lastChange)
      .Operation("OnSwitchLeverChangeDone", &Crane::OnSwitchLeverChangeDone);
}
