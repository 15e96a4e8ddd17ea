// GamePlayLv19 and GamePlayControlLv165: a heavy steel plate that falls under gravity and
// is hauled back up by a machine. MoveSteelPlateMachineUp waits a moment, turns the two
// gears, lifts the plate back to the height it began at in steelPlateMachineMoveUpTime
// and lets it fall again; HeroTriggerSteelPlateMachine (bound to the plate's contact with
// the hero) kills him. The Lv165 machine also has a stop: while `stopMachine` is set the
// plate hangs at the top once a rise ends, until StartMoveSteelPlateMachine lets it drop.
// A two-state switch drives the stop through SwitchStopMachine: on holds, off lets go.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class AudioSource;
class Rigidbody2D;
}  // namespace pf

namespace pinfall {

class RotationAngleController;

/// The plate machine both levels share.
class SteelPlateMachine : public pf::Behaviour {
 public:
  pf::Ref<pf::AudioSource> audioSource;
  pf::Ref<RotationAngleController> WoodGear1;
  pf::Ref<RotationAngleController> WoodGear2;
  pf::Ref<pf::Rigidbody2D> steelPlateMachine;
  float steelPlateMachineMoveUpDelay = 0.5f;
  float steelPlateMachineMoveUpTime = 0.5f;
  /// The plate's local y and gravity scale before the first frame.
  float steelPlateMachineStartPos = 0.0f;
  float steelPlateMachineGravityScale = 1.0f;

  /// Hauls the plate back up, after the delay.
  void MoveSteelPlateMachineUp();
  /// Kills the hero the plate touched.
  void HeroTriggerSteelPlateMachine();

  void OnCreate() override;
  void OnStart() override;

 protected:
  /// Whether the plate falls again after a rise.
  virtual bool FallsAfterRise() const { return true; }

 private:
  pf::Routine Rise();
  void TurnGears(bool up);

  pf::RoutineHandle rise_;
};

/// The plate machine of its first level.
class GamePlayLv19 final : public SteelPlateMachine {};

/// The plate machine with a stop switch.
class GamePlayControlLv165 final : public SteelPlateMachine {
 public:
  /// The plate is held at the top after a rise.
  bool stopMachine = false;

  /// Holds the plate up after the next rise.
  void StopMoveSteelPlateMachine();
  /// Lets a held plate fall.
  void StartMoveSteelPlateMachine();
  /// The stop as a switch reports it: true holds the plate after the next rise, false
  /// lets it fall.
  void SwitchStopMachine(bool stop);

  void OnStart() override;

 protected:
  bool FallsAfterRise() const override { return !stopMachine; }
};

}  // namespace pinfall
