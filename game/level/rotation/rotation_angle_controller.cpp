/*
 * Turns a target transform in three ways: timed turns between angles, direct placement from a
 * fraction, and an endless spin. Timed turns all go through Turn, which replaces the running tween
 * and uses isRun to mark those that ChangeAngle360 and the switch form of ChangeAngleDone must not
 * interrupt. AcceptClick filters repeated switch values for the two-stop commands. OnStart can set
 * off the spin or a repeating timer that feeds the same switch command.
 */
#include "game/level/rotation/rotation_angle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "engine/tween/tweens.h"
#include "game/level/mechanisms/control_math.h"

namespace pinfall {

namespace {
constexpr const char* kTag = "RotationAngleController";

// Maps an angle into a single positive turn: -90 becomes 270 and 725 becomes 5. The correction is
// needed because fmod keeps the sign of its input.
float FullTurn(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  const float a = std::fmod(degrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}
}  // namespace

void RotationAngleController::OnCreate() {
  audioSource = gameObject().GetComponent<pf::AudioSource>();
  if (pf::Transform* target = TargetAngle.Get()) startAngle = {0.0f, 0.0f, target->localRotation()};
  else
    pf::Log::Error(kTag, pf::Str(gameObject().name(),
                                 ": RotationAngleController needs its TargetAngle (the transform that turns)"));
}

void RotationAngleController::OnStart() {
  // The spin takes precedence: with AutoRun set, the repeat timer is not started.
  if (AutoRun) {
    ChangeAngleLoop(true);
    return;
  }
  if (!AutoRepeatBool) return;
  float period = TimeRepeatAutoMove;
  // Written as a negation so that NaN is caught along with zero and negative periods.
  if (!(period > 0.0f)) {
    pf::Log::Error(
        kTag, pf::Str(gameObject().name(), ": TimeRepeatAutoMove must be above 0 seconds, got ", period, "; using 2"));
    period = 2.0f;
  }
  CancelInvoke(autoTimer_);
  autoTimer_ = InvokeRepeating(
      [this] {
        // Flipping comes first, so if _auto starts false the first tick sends true, a turn from
        // Angle2 to Angle1.
        _auto = !_auto;
        ChangeAngleDone(_auto);
      },
      std::max(0.0f, TimeStartAutoMove), period);
}

// True for a repeat of the last accepted value. Until one has been accepted nothing counts as a
// repeat, so the first command passes whether it is true or false.
bool RotationAngleController::CheckClickContinuity(bool t) const { return isFirtClick && t == isClick; }

bool RotationAngleController::AcceptClick(bool t) {
  if (CheckClickContinuity(t)) return false;
  isClick = t;
  isFirtClick = true;
  return true;
}

void RotationAngleController::ChangeAngle360(float angleAdd) {
  if (isRun || !std::isfinite(angleAdd)) return;
  pf::Transform* target = TargetAngle.Get();
  if (!target) return;
  const float from = FullTurn(target->localRotation());
  // The end is not wrapped: from 350, adding 90 runs to 440, onward through 360 instead of back
  // the long way to 80.
  Turn(from, from + angleAdd, true);
}

// Does not look at isRun, so an opposite command cuts into a running turn. The new turn starts
// from its listed stop, not from the present angle.
void RotationAngleController::ChangeAngleMultiClick(bool t) {
  if (!AcceptClick(t)) return;
  Turn(t ? Angle2 : Angle1, t ? Angle1 : Angle2, true);
}

void RotationAngleController::ChangeAngleDone(bool t) {
  // isRun is tested first so that a command refused in mid-turn is not recorded by AcceptClick;
  // the same value can then be sent again once the turn is over.
  if (isRun || !AcceptClick(t)) return;
  Turn(t ? Angle2 : Angle1, t ? Angle1 : Angle2, true);
}

void RotationAngleController::ChangeAngleDone(float t) {
  if (!std::isfinite(t)) return;
  // With stops at 0 and 90, t = 0.25 gives 22.5 degrees, set at once with no tween or sound.
  startAngle.z = Angle1 + std::clamp(t, 0.0f, 1.0f) * (Angle2 - Angle1);
  if (pf::Transform* target = TargetAngle.Get()) target->SetLocalRotation(startAngle.z);
}

void RotationAngleController::ChangeSetAngle(int angleRoutation) {
  pf::Transform* target = TargetAngle.Get();
  if (!target) return;
  // Passing false leaves isRun down, so any later command may replace this turn.
  Turn(HalfTurn(target->localRotation()), static_cast<float>(angleRoutation), false);
}

void RotationAngleController::Turn(float from, float to, bool oneShot) {
  pf::Transform* target = TargetAngle.Get();
  if (!target) return;
  if (pf::AudioSource* source = audioSource.Get()) source->Play();
  tweenAngle.Kill();
  // A killed turn never completes, so the flag it set would otherwise stay up and lock
  // the part against every later refused-while-turning command.
  isRun = oneShot;
  // The callbacks hold Refs and look them up again when called, since the component or the target
  // may be gone by then.
  const pf::Ref<RotationAngleController> self(this);
  const pf::Ref<pf::Transform> turning = TargetAngle;
  tweenAngle = pf::Tweens::Value(*this, from, to, std::max(0.0f, timeMove),
                                 [turning](float angle) {
                                   if (pf::Transform* t = turning.Get()) t->SetLocalRotation(angle);
                                 })
                   .SetEase(pf::Ease::Linear)
                   .SetSnapping(true)
                   .OnComplete([self, oneShot] {
                     RotationAngleController* me = self.Get();
                     if (!me) return;
                     if (oneShot) me->isRun = false;
                     if (pf::AudioSource* s = me->audioSource.Get()) s->Stop();
                   });
}

void RotationAngleController::ChangeAngleLoop(bool t) {
  // Stopping first means a second true restarts the spin instead of running two loops that would
  // double its speed.
  StopRoutine(loopRoutine_);
  loopRoutine_ = {};
  if (t) loopRoutine_ = StartRoutine(LoopRoutine());
}

pf::Routine RotationAngleController::LoopRoutine() {
  for (;;) {
    pf::Transform* target = TargetAngle.Get();
    if (!target) co_return;
    // Kept within one turn so a part that spins all level long does not lose precision.
    target->SetLocalRotation(FullTurn(target->localRotation() + SpeedLoop));
    co_await pf::Wait(engine().time().deltaTime());
  }
}

}  // namespace pinfall

// ChangeAngleDone has a switch form and a fraction form under one name, told apart by the
// signature given to Operation.
PF_REGISTER_COMPONENT(pinfall::RotationAngleController) {
  using pinfall::RotationAngleController;
  return pf::Describe<RotationAngleController>("RotationAngleController")
      .Field("Angle1", &RotationAngleController::Angle1)
      .Field("Angle2", &RotationAngleController::Angle2)
      .Field("timeMove", &RotationAngleController::timeMove)
      .Field("SpeedLoop", &RotationAngleController::SpeedLoop)
      .Field("TargetAngle", &RotationAngleController::TargetAngle)
      .Field("AutoRun", &RotationAngleController::AutoRun)
      .Field("AutoRepeatBool", &RotationAngleController::AutoRepeatBool)
      .Field("TimeStartAutoMove", &RotationAngleController::TimeStartAutoMove)
      .Field("TimeRepeatAutoMove", &RotationAngleController::TimeRepeatAutoMove)
      .Field("_auto", &RotationAngleController::_auto)
      .Operation("ChangeAngle360", &RotationAngleController::ChangeAngle360)
      .Operation("ChangeAngleMultiClick", &RotationAngleController::ChangeAngleMultiClick)
      .Operation<void(bool)>("ChangeAngleDone", &RotationAngleController::ChangeAngleDone)
      .Operation<void(float)>("ChangeAngleDone", &RotationAngleController::ChangeAngleDone)
      .Operation("ChangeSetAngle", &RotationAngleController::ChangeSetAngle)
      .Operation("ChangeAngleLoop", &RotationAngleController::ChangeAngleLoop)
      .Operation("CheckClickContinuity", &RotationAngleController::CheckClickContinuity);
}
