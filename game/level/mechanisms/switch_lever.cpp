/*
 * Turns a lever arm by tween and reports its position from the arm's measured angle. A press flips
 * isOn and starts a turn; each tween update runs MeasureAndAnnounce, which stores
 * leverRotatePercent, and the next press takes its duration from that stored fraction. OnStart
 * places the arm at its off angle and measures once, so that listeners and the fraction begin in
 * step with it.
 */
#include "game/level/mechanisms/switch_lever.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"
#include "game/level/mechanisms/control_math.h"

namespace pinfall {

void SwitchLever::OnStart() {
  pf::Transform* arm = lever.Get();
  if (!arm) {
    pf::Log::Error("SwitchLever", pf::Str(gameObject().name(), ": SwitchLever needs its lever (the arm that turns)"));
    return;
  }
  arm->SetLocalRotation(leverRotationOff.z);
  MeasureAndAnnounce();
}

void SwitchLever::MeasureAndAnnounce() {
  pf::Transform* arm = lever.Get();
  if (!arm) return;
  const float angle = HalfTurn(arm->localRotation());
  currentLeverLocalEulerAngles = {0.0f, 0.0f, angle};
  lastAngles = currentLeverLocalEulerAngles;
  // The arm's angle has been brought into (-180, 180] but the rest angles are compared as they
  // stand, so they must be given in that range.
  leverRotatePercent = RestFraction(angle, leverRotationOff.z, leverRotationOn.z, isOn);
  SwitchLeverChanged.Invoke(leverRotatePercent);
}

void SwitchLever::OnPointerDown(const pf::PointerEvent&) {
  pf::Transform* arm = lever.Get();
  if (!arm) return;
  isOn = !isOn;
  SoundManager& sounds = SoundManager::Instance();
  sounds.PlaySound(sounds.ButtonroundOnoff, 1.0f, false);
  rotateTweener.Kill();
  // The time covers just the way still to go. If a throw from -85 to 85 is reversed at -42.5
  // degrees, the fraction is 0.25, isOn is now false, and a full time of 2 s gives 0.5 s.
  const float share = isOn ? 1.0f - leverRotatePercent : leverRotatePercent;
  const float duration = std::max(0.0f, leverRotationTime) * share;
  // The tween belongs to the arm, which may outlive this lever; reach the lever by Ref.
  const pf::Ref<SwitchLever> self(this);
  rotateTweener =
      pf::Tweens::RotateLocal(*arm, isOn ? leverRotationOn.z : leverRotationOff.z, duration, pf::RotateMode::Shortest)
          .SetEase(pf::Ease::Linear)
          .OnUpdate([self] {
            if (SwitchLever* l = self.Get()) l->MeasureAndAnnounce();
          })
          .OnComplete([self] {
            if (SwitchLever* l = self.Get()) l->SwitchLeverChangeDone.Invoke(l->isOn);
          });
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SwitchLever) {
  using pinfall::SwitchLever;
  return pf::Describe<SwitchLever>("SwitchLever")
      .Field("lever", &SwitchLever::lever)
      .Field("leverRotationOff", &SwitchLever::leverRotationOff)
      .Field("leverRotationOn", &SwitchLever::leverRotationOn)
      .Field("leverRotationTime", &SwitchLever::leverRotationTime)
      .Field("SwitchLeverChanged", &SwitchLever::SwitchLeverChanged)
      .Field("SwitchLeverChangeDone", &SwitchLever::SwitchLeverChangeDone)
      .Field("isOn", &SwitchLever::isOn);
}
