// RotationAngleController: the general rotating part of a level (platforms, gates,
// gears). It turns its TargetAngle about the view axis when a control, a level script or
// its own timer calls it: a timed turn between its two set angles, a turn by an amount
// or to an absolute angle, an immediate placement from a fraction while a lever or
// wheel turns, or an endless spin. It can also start spinning, or swinging between its
// two angles on a timer, by itself.
//
// Two-angle turns start from the opposite set angle, not from where the part stands, and
// a command that repeats the last accepted one is ignored (the first is always taken).
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/core/anchors_position.h"

namespace pf {
class AudioSource;
class Transform;
}  // namespace pf

namespace pinfall {

/// The driven rotating part.
class RotationAngleController final : public pf::Behaviour {
 public:
  /// The two set angles (local Z, degrees).
  float Angle1 = 0.0f;
  float Angle2 = 0.0f;
  /// Seconds per timed turn.
  float timeMove = 0.2f;
  /// Degrees added every frame of the endless spin.
  float SpeedLoop = 6.0f;
  /// The running timed turn, or none.
  pf::Tween tweenAngle;
  /// The turning object.
  pf::Ref<pf::Transform> TargetAngle;
  /// TargetAngle's local angles when this object was created; z also holds the last
  /// placed angle.
  Vector3 startAngle;
  /// This object's own audio source (the turning sound), or null.
  pf::Ref<pf::AudioSource> audioSource;
  /// Spin endlessly from the start.
  bool AutoRun = false;
  /// A timed turn other than ChangeSetAngle is running.
  bool isRun = false;
  /// Direction of the next automatic turn (flipped before each).
  bool _auto = false;
  /// Swing between the two angles on a timer from the start.
  bool AutoRepeatBool = false;
  /// Seconds before the first automatic turn.
  float TimeStartAutoMove = 0.0f;
  /// Seconds between automatic turns (> 0).
  float TimeRepeatAutoMove = 2.0f;
  /// The last accepted command value, and whether any was accepted.
  bool isClick = false;
  bool isFirtClick = false;

  /// Turns by `angleAdd` degrees from where the part stands; refused during a turn.
  void ChangeAngle360(float angleAdd);
  /// Turns to Angle1 (true) or Angle2 (false), interrupting a running turn.
  void ChangeAngleMultiClick(bool t);
  /// The same, but refused while a turn runs.
  void ChangeAngleDone(bool t);
  /// Places the part at once at Angle1 + clamp01(t) * (Angle2 - Angle1).
  void ChangeAngleDone(float t);
  /// Turns to the absolute angle `angleRoutation`, always accepted.
  void ChangeSetAngle(int angleRoutation);
  /// Starts (true) or stops (false) the endless spin; a stopped part stays where it is.
  void ChangeAngleLoop(bool t);
  /// True when `t` repeats the last accepted command value.
  bool CheckClickContinuity(bool t) const;

  void OnCreate() override;
  void OnStart() override;

 private:
  /// Takes `t` as a command unless it repeats the last one; true when taken.
  bool AcceptClick(bool t);
  void Turn(float from, float to, bool oneShot);
  pf::Routine LoopRoutine();
  pf::RoutineHandle loopRoutine_;
  pf::TimerHandle autoTimer_;
};

}  // namespace pinfall
