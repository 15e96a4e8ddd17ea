/*
 * Turns Bar to one of two angles over time, or places it between them at once from a fraction.
 * Both commands write the angle they aim for into angleStart.z, which OnCreate first fills from
 * the bar.
 */
#include "game/level/rotation/wheel_new_lv22.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace pinfall {

void WheelNewLv22::OnCreate() {
  if (pf::Transform* bar = Bar.Get()) angleStart = {0.0f, 0.0f, bar->localRotation()};
  else
    pf::Log::Error("WheelNewLv22",
                   pf::Str(gameObject().name(), ": WheelNewLv22 needs its Bar (the transform that turns)"));
}

void WheelNewLv22::ChangInOutBool(bool t) {
  pf::Transform* bar = Bar.Get();
  if (!bar) return;
  // The earlier turn is ended first, so two tweens never drive the bar towards different angles.
  wheelTween.Kill();
  angleStart.z = t ? Angle1 : Angle2;
  // Shortest takes the bar from 350 to 10 through 20 degrees, not back through 340. A negative
  // MoveTime counts as zero.
  wheelTween = pf::Tweens::RotateLocal(*bar, angleStart.z, std::max(0.0f, MoveTime), pf::RotateMode::Shortest)
                   .SetEase(pf::Ease::Linear);
}

void WheelNewLv22::ChangInOutFloat(float t) {
  // A NaN would pass through the clamp and end up in the bar's rotation.
  if (!std::isfinite(t)) return;
  // With angles 30 and 90, a fraction of 0.25 gives 45. Fraction 0 is Angle1, the angle that true
  // selects in ChangInOutBool.
  angleStart.z = Angle1 + std::clamp(t, 0.0f, 1.0f) * (Angle2 - Angle1);
  if (pf::Transform* bar = Bar.Get()) bar->SetLocalRotation(angleStart.z);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::WheelNewLv22) {
  using pinfall::WheelNewLv22;
  return pf::Describe<WheelNewLv22>("WheelNewLv22")
      .Field("Angle1", &WheelNewLv22::Angle1)
      .Field("Angle2", &WheelNewLv22::Angle2)
      .Field("Bar", &WheelNewLv22::Bar)
      .Field("MoveTime", &WheelNewLv22::MoveTime)
      .Operation("ChangInOutBool", &WheelNewLv22::ChangInOutBool)
      .Operation("ChangInOutFloat", &WheelNewLv22::ChangInOutFloat);
}
