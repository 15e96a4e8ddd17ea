/*
 * Plays a punch and opens a push area for a short, timed window. ChangeGloverDone starts animation
 * and sound through PlayPunch, then hands the timing to the Push routine, whose handle is kept so
 * the next punch can cancel it. The area is off outside that window: OnCreate and OnDisable both
 * disable it.
 */
#include "game/level/launchers/glover_default.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void PlayPunch(const pf::Ref<pf::Animator>& animator, const std::string& state, const pf::Ref<pf::AudioSource>& sound) {
  if (pf::Animator* a = animator.Get()) a->Play(state, 0.0f);
  if (pf::AudioSource* s = sound.Get()) {
    s->Stop();
    s->Play();
  }
}

void GloverDefault::OnCreate() {
  animator = gameObject().GetComponent<pf::Animator>();
  pushArea = gameObject().GetComponent<pf::PointEffector2D>();
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  if (pf::PointEffector2D* area = pushArea.Get()) area->SetEnabled(false);
}

// Disabling stops the routine, which must not leave the push on.
void GloverDefault::OnDisable() {
  if (pf::PointEffector2D* area = pushArea.Get()) area->SetEnabled(false);
}

void GloverDefault::ChangeGloverDone(bool) {
  PlayPunch(animator, GloverLv10, audioSource);
  // The old routine has to go first. With punches at 0 s and 0.2 s it would end the push at 0.3 s,
  // whereas the new one holds it until 0.5 s.
  StopRoutine(pushRoutine);
  pushRoutine = StartRoutine(Push());
}

pf::Routine GloverDefault::Push() {
  if (pf::PointEffector2D* area = pushArea.Get()) area->SetEnabled(true);
  co_await pf::Wait(kPushSeconds);
  // Looked up again after the wait, as the effector may have gone in the meantime.
  if (pf::PointEffector2D* area = pushArea.Get()) area->SetEnabled(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GloverDefault) {
  using pinfall::GloverDefault;
  return pf::Describe<GloverDefault>("GloverDefault")
      .Field("GloverLv10", &GloverDefault::GloverLv10)
      .Operation("ChangeGloverDone", &GloverDefault::ChangeGloverDone);
}
