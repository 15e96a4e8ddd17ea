// GloverDefault: a boxing glove. Each command punches: the glove's animator plays its
// punch state from the start and the glove's push area (a point effector on the same
// object) shoves the bodies in front of it for 0.3 s. A punch during a punch starts
// over, with a fresh 0.3 s of push.
//
// Fields: GloverLv10 (the punch state's name; "GloverLv10" by default), the object's
// Animator and PointEffector2D (found at creation; the push area starts off), the
// object's AudioSource (the punch sound, optional).
// Called by: a control's callback list, ChangeGloverDone(bool) (the argument is unused).
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Animator;
class AudioSource;
class PointEffector2D;
}  // namespace pf

namespace pinfall {

/// Plays a glove's punch state from its start and its punch sound, if it has one.
void PlayPunch(const pf::Ref<pf::Animator>& animator, const std::string& state, const pf::Ref<pf::AudioSource>& sound);

/// The glove that shoves with its push area.
class GloverDefault final : public pf::Behaviour {
 public:
  /// Seconds the push area is on after a punch.
  static constexpr float kPushSeconds = 0.3f;

  pf::Ref<pf::Animator> animator;
  /// The punch state.
  std::string GloverLv10 = "GloverLv10";
  pf::Ref<pf::PointEffector2D> pushArea;
  pf::Ref<pf::AudioSource> audioSource;
  /// The running push routine.
  pf::RoutineHandle pushRoutine;

  /// Punches.
  void ChangeGloverDone(bool t);

  void OnCreate() override;
  void OnDisable() override;

 private:
  pf::Routine Push();
};

}  // namespace pinfall
