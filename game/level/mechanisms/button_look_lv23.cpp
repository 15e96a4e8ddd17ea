/*
 * Turns a target transform to one of two angles with an elastic tween, replacing any turn still
 * running.
 */
#include "game/level/mechanisms/button_look_lv23.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace pinfall {

void ButtonLookLv23::ChangeAngleDone(bool t) {
  // Killed before the target check, so two turns do not compete for the same angle.
  tweenAngle.Kill();
  pf::Transform* latch = TargetAngle.Get();
  if (!latch) return;
  // Shortest picks the smaller way round: from 350 to 10 degrees is 20, not 340. A negative
  // timeMove counts as 0.
  tweenAngle = pf::Tweens::RotateLocal(*latch, t ? Angle1 : Angle2, std::max(0.0f, timeMove), pf::RotateMode::Shortest)
                   .SetEase(pf::Ease::OutElastic);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ButtonLookLv23) {
  using pinfall::ButtonLookLv23;
  return pf::Describe<ButtonLookLv23>("ButtonLookLv23")
      .Field("Angle1", &ButtonLookLv23::Angle1)
      .Field("Angle2", &ButtonLookLv23::Angle2)
      .Field("timeMove", &ButtonLookLv23::timeMove)
      .Field("TargetAngle", &ButtonLookLv23::TargetAngle)
      .Operation("ChangeAngleDone", &ButtonLookLv23::ChangeAngleDone);
}
