#include "game/hero/shake_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/tween/tweens.h"

namespace pinfall {

namespace {
constexpr int kVibrato = 10;
constexpr float kRandomness = 90.0f;
}  // namespace

void ShakeController::Change() {
  if (pf::AudioSource* source = audioSource.Get()) source->Play();
  pf::Transform* bar = Bar.Get();
  if (!bar) return;
  // A shake killed half-way leaves the bar on one of its jolts; put it back at rest
  // first so the new shake swings around the true angle.
  StopShake();
  restRotation_ = bar->localRotation();
  barTween = pf::Tweens::ShakeRotation(*bar, Time, Streng, kVibrato, kRandomness, true)
                 .SetEase(pf::Ease::Linear)
                 .OnComplete([sourceRef = audioSource] {
                   if (pf::AudioSource* s = sourceRef.Get()) s->Stop();
                 });
}

void ShakeController::StopShake() {
  if (!barTween.IsActive()) return;
  barTween.Kill();
  if (pf::Transform* bar = Bar.Get()) bar->SetLocalRotation(restRotation_);
}

void ShakeController::OnDestroy() { StopShake(); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::ShakeController) {
  return pf::Describe<pinfall::ShakeController>("ShakeController")
      .Field("Bar", &pinfall::ShakeController::Bar)
      .Field("Time", &pinfall::ShakeController::Time)
      .Field("Streng", &pinfall::ShakeController::Streng)
      .Field("audioSource", &pinfall::ShakeController::audioSource)
      .Operation("Change", &pinfall::ShakeController::Change);
}
