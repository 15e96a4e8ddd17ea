/*
 * Flips the state at the press and slides the knob along local X to the matching rest, announcing
 * only from the tween's completion. The slide's duration is scaled by the distance left, so
 * reversing midway keeps the same speed. Enabling leaves the knob where it is and at most
 * announces the state.
 */
#include "game/level/mechanisms/button_switch.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"
#include "game/level/mechanisms/control_math.h"

namespace pinfall {

void ButtonSwitch::OnEnable() {
  if (PlayAwake) SwitchButtonDone.Invoke(isActive);
}

void ButtonSwitch::OnPointerDown(const pf::PointerEvent&) {
  pf::Transform* knob = icon.Get();
  // Checked before the flip: without a knob there is no slide to announce the state, so the press
  // is ignored.
  if (!knob) return;
  isActive = !isActive;
  SoundManager& sounds = SoundManager::Instance();
  sounds.PlaySound(sounds.ButtonroundOnoff, 1.0f, false);
  // 0 at positionOff and 1 at positionOn, whichever of the two is larger. If they are equal the
  // result is the rest being headed for, and the duration becomes 0.
  iconMovePercent = RestFraction(knob->localPosition().x, positionOff, positionOn, isActive);
  iconMoveTweener.Kill();
  // With the knob at 0.75, heading on leaves 0.25 of moveTime and heading off leaves 0.75.
  const float share = isActive ? 1.0f - iconMovePercent : iconMovePercent;
  const float duration = std::max(0.0f, moveTime) * share;
  // The tween belongs to the knob, which may outlive this switch; reach it by Ref.
  const pf::Ref<ButtonSwitch> self(this);
  iconMoveTweener = pf::Tweens::MoveLocalX(*knob, isActive ? positionOn : positionOff, duration)
                        .SetEase(pf::Ease::Linear)
                        .OnComplete([self] {
                          if (ButtonSwitch* s = self.Get()) s->SwitchButtonDone.Invoke(s->isActive);
                        });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ButtonSwitch) {
  using pinfall::ButtonSwitch;
  return pf::Describe<ButtonSwitch>("ButtonSwitch")
      .Field("icon", &ButtonSwitch::icon)
      .Field("positionOn", &ButtonSwitch::positionOn)
      .Field("positionOff", &ButtonSwitch::positionOff)
      .Field("moveTime", &ButtonSwitch::moveTime)
      .Field("isActive", &ButtonSwitch::isActive)
      .Field("PlayAwake", &ButtonSwitch::PlayAwake)
      .Field("SwitchButtonDone", &ButtonSwitch::SwitchButtonDone);
}
