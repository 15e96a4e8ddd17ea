/*
 * Flips a switch at the press and lets two linear tweens, one for the knob and one for the mask,
 * catch up with the new state. OnEnable snaps both parts to the stored state and announces it; a
 * press measures how far the knob has got, starts both tweens with one shared duration, and leaves
 * the announcement to the knob tween's completion. The knob is required for a press to count,
 * while the mask may be absent.
 */
#include "game/level/mechanisms/box_switch.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"
#include "game/level/mechanisms/control_math.h"

namespace pinfall {

void BoxSwitch::OnEnable() {
  // A slide left running while disabled would move the knob off the state shown here.
  iconMoveTweener.Kill();
  iconMoveTweenerSprMask.Kill();
  // Only local Y is set; X is read back so the knob keeps its place across the box.
  if (pf::Transform* knob = icon.Get())
    knob->SetLocalPosition({knob->localPosition().x, isActive ? positionOn : positionOff});
  if (pf::Transform* mask = sprMask.Get()) {
    mask->SetLocalScale({mask->localScale().x, isActive ? 1.0f : 0.0f});
    mask->SetLocalZ(0.0f);
  }
  SwitchButtonDone.Invoke(isActive);
}

void BoxSwitch::OnPointerDown(const pf::PointerEvent&) {
  pf::Transform* knob = icon.Get();
  if (!knob) return;
  isActive = !isActive;
  SoundManager& sounds = SoundManager::Instance();
  sounds.PlaySound(sounds.ButtonroundOnoff, 1.0f, false);
  // Measured from where the knob really is, so a press in mid-slide starts from there. isActive is
  // already the new state, which RestFraction needs when both rests are equal.
  iconMovePercent = RestFraction(knob->localPosition().y, positionOff, positionOn, isActive);
  iconMoveTweener.Kill();
  // The part of the way still to go, which keeps the speed constant. With moveTime 0.2 and the
  // knob at 0.25, heading on takes 0.75 * 0.2 = 0.15 s and heading off 0.05 s.
  const float share = isActive ? 1.0f - iconMovePercent : iconMovePercent;
  const float duration = std::max(0.0f, moveTime) * share;
  const pf::Ref<BoxSwitch> self(this);
  iconMoveTweener = pf::Tweens::MoveLocalY(*knob, isActive ? positionOn : positionOff, duration)
                        .SetEase(pf::Ease::Linear)
                        .OnComplete([self] {
                          // Reads isActive when the slide ends, not a value captured at the press.
                          if (BoxSwitch* s = self.Get()) s->SwitchButtonDone.Invoke(s->isActive);
                        });
  iconMoveTweenerSprMask.Kill();
  if (pf::Transform* mask = sprMask.Get())
    iconMoveTweenerSprMask = pf::Tweens::ScaleY(*mask, isActive ? 1.0f : 0.0f, duration).SetEase(pf::Ease::Linear);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BoxSwitch) {
  using pinfall::BoxSwitch;
  return pf::Describe<BoxSwitch>("BoxSwitch")
      .Field("icon", &BoxSwitch::icon)
      .Field("sprMask", &BoxSwitch::sprMask)
      .Field("positionOn", &BoxSwitch::positionOn)
      .Field("positionOff", &BoxSwitch::positionOff)
      .Field("moveTime", &BoxSwitch::moveTime)
      .Field("isActive", &BoxSwitch::isActive)
      .Field("SwitchButtonDone", &BoxSwitch::SwitchButtonDone);
}
