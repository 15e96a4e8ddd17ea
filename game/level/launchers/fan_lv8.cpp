/*
 * Switches a fan's wind effect, hum, wind collider and blade tween together, with ChangeFanOnOff
 * as the single switch for all four. ShowWind is a free function because other fans use it too.
 * Apart from the switch, the trigger callbacks set an unlocked hero idle at both edges of the
 * wind.
 */
#include "game/level/launchers/fan_lv8.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void ShowWind(const pf::Ref<pf::GameObject>& fx, const pf::Ref<pf::AudioSource>& hum, bool on) {
  if (pf::GameObject* wind = fx.Get()) wind->SetActive(on);
  pf::AudioSource* sound = hum.Get();
  if (!sound) return;
  // The isPlaying test keeps a repeated "on" from restarting a hum that is already running.
  if (!on) sound->Stop();
  else if (!sound->isPlaying()) sound->Play();
}

void FanLv8::OnCreate() {
  windArea = gameObject().GetComponent<pf::BoxCollider2D>();
  audioSource = gameObject().GetComponent<pf::AudioSource>();
}

// Called for false as well, so a fan that starts off has its effect hidden and its wind area
// disabled.
void FanLv8::OnStart() { ChangeFanOnOff(PlayAwake); }

void FanLv8::ChangeFanOnOff(bool t) {
  ShowWind(FxFan, audioSource, t);
  if (pf::BoxCollider2D* area = windArea.Get()) area->SetEnabled(t);
  // Killed before the early return, so that switching off stops the blades and a repeated "on"
  // does not leave two tweens turning them.
  bladeTween.Kill();
  pf::Transform* blades = Fan.Get();
  if (!t || !blades) return;
  // Each pass starts from the angle at which the blades stood: from 30 degrees they turn to 210 in
  // 0.5 s, then jump back to 30 and repeat. Linear easing keeps the speed even across the passes.
  bladeTween =
      pf::Tweens::RotateLocal(*blades, blades->localRotation() + kBladeTurn, kBladeSeconds, pf::RotateMode::AsGiven)
          .SetEase(pf::Ease::Linear)
          .SetLoops(-1, pf::LoopType::Restart);
}

void FanLv8::SettleHero(const pf::Collider2D& other) const {
  if (!other.gameObject().CompareTag(GameConfig::Hero)) return;
  HeroController* hero = HeroController::Instance.Get();
  if (hero && !hero->IsLock) hero->ChangeState(HeroState::Idle);
}

void FanLv8::OnTriggerBegin(pf::Collider2D& other) { SettleHero(other); }
void FanLv8::OnTriggerEnd(pf::Collider2D& other) { SettleHero(other); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::FanLv8) {
  using pinfall::FanLv8;
  return pf::Describe<FanLv8>("FanLv8")
      .Field("FxFan", &FanLv8::FxFan)
      .Field("Fan", &FanLv8::Fan)
      .Field("PlayAwake", &FanLv8::PlayAwake)
      .Operation("ChangeFanOnOff", &FanLv8::ChangeFanOnOff);
}
