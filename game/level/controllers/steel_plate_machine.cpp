/*
 * Hauls a heavy plate back to its starting height, turning two gears and playing a sound, and
 * kills the hero on demand. OnStart records the plate's height and gravity scale, which Rise uses
 * as its goal and to restore the fall. The Lv165 variant adds a stop flag that can hold the plate
 * weightless from the start and release it later, using the same recorded gravity.
 */
#include "game/level/controllers/steel_plate_machine.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/hero/hero_controller.h"
#include "game/level/rotation/rotation_angle_controller.h"

namespace pinfall {

void SteelPlateMachine::OnCreate() {
  if (!audioSource) audioSource = gameObject().GetComponent<pf::AudioSource>();
}

void SteelPlateMachine::OnStart() {
  // Must run before anything changes the plate's height or gravity, as both values are treated as
  // its normal state from here on.
  if (const pf::Rigidbody2D* plate = steelPlateMachine.Get()) {
    steelPlateMachineStartPos = plate->transform().localPosition().y;
    steelPlateMachineGravityScale = plate->gravityScale();
  }
}

void SteelPlateMachine::MoveSteelPlateMachineUp() {
  // A second haul while one runs starts afresh from where the plate is.
  StopRoutine(rise_);
  rise_ = StartRoutine(Rise());
}

void SteelPlateMachine::TurnGears(bool up) {
  if (RotationAngleController* gear = WoodGear1.Get()) gear->ChangeAngleDone(up);
  if (RotationAngleController* gear = WoodGear2.Get()) gear->ChangeAngleDone(up);
}

// Lifts the plate by writing its position each frame, with gravity off so that physics does not
// pull against the lift. The plate is looked up again after every wait, since it may have gone in
// the meantime.
pf::Routine SteelPlateMachine::Rise() {
  co_await pf::Wait(steelPlateMachineMoveUpDelay);
  if (pf::AudioSource* audio = audioSource.Get()) {
    audio->Stop();
    audio->Play();
  }
  TurnGears(true);
  pf::Rigidbody2D* plate = steelPlateMachine.Get();
  if (!plate) co_return;
  plate->SetGravityScale(0);
  // The fall's speed would carry on under the lift.
  plate->SetVelocity({});
  // A zero or negative time becomes a thousandth of a second, which avoids dividing by zero and
  // makes the lift all but instant.
  const float duration = steelPlateMachineMoveUpTime > 0 ? steelPlateMachineMoveUpTime : 1e-3f;
  // Covers the height still missing in the set time: from 2 up to 5 in 1.5 s is 2 units per
  // second. A plate closer to the top rises more slowly.
  const float speed = (steelPlateMachineStartPos - plate->transform().localPosition().y) / duration;
  while (true) {
    plate = steelPlateMachine.Get();
    if (!plate) co_return;
    pf::Transform& t = plate->transform();
    // A plate already at or above its start height leaves at once, so a speed of zero or below is
    // never applied.
    if (t.localPosition().y >= steelPlateMachineStartPos) break;
    // Capping at the start height prevents an overshoot on a long frame and lets the test above
    // end the loop.
    const float y = std::min(steelPlateMachineStartPos, t.localPosition().y + speed * engine().time().deltaTime());
    t.SetLocalPosition({t.localPosition().x, y});
    // Clears speed picked up since the last frame, for instance from contacts, so only the written
    // position moves the plate.
    plate->SetVelocity({});
    co_await pf::NextFrame();
  }
  if (pf::AudioSource* audio = audioSource.Get()) audio->Stop();
  // When FallsAfterRise says no, the gravity scale stays at zero and the plate hangs at the top.
  if (FallsAfterRise()) plate->SetGravityScale(steelPlateMachineGravityScale);
  TurnGears(false);
}

void SteelPlateMachine::HeroTriggerSteelPlateMachine() {
  // A hero who is already dead is left alone, so the death state is not entered a second time.
  if (HeroController* hero = HeroController::Instance.Get(); hero && !hero->IsDie()) hero->ChangeState(HeroState::Die);
}

void GamePlayControlLv165::OnStart() {
  // The base must record the gravity scale first; zeroing it earlier would save 0, and a later
  // start could not make the plate fall.
  SteelPlateMachine::OnStart();
  if (stopMachine)
    if (pf::Rigidbody2D* plate = steelPlateMachine.Get()) plate->SetGravityScale(0);
}

// Only sets the flag: the plate's gravity is not touched here, so a plate already falling is not
// halted by this call.
void GamePlayControlLv165::StopMoveSteelPlateMachine() { stopMachine = true; }

void GamePlayControlLv165::StartMoveSteelPlateMachine() {
  // Without an earlier stop there is nothing to release, and the plate's gravity is left as it is.
  if (!stopMachine) return;
  stopMachine = false;
  if (pf::Rigidbody2D* plate = steelPlateMachine.Get()) {
    plate->SetGravityScale(steelPlateMachineGravityScale);
    // A body at rest may have been put to sleep by the physics engine, and it has to be awake for
    // the restored gravity to move it.
    plate->WakeUp();
  }
}

void GamePlayControlLv165::SwitchStopMachine(bool stop) {
  if (stop) StopMoveSteelPlateMachine();
  else StartMoveSteelPlateMachine();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SteelPlateMachine) {
  using pinfall::SteelPlateMachine;
  return pf::Describe<SteelPlateMachine>("SteelPlateMachine")
      .Field("audioSource", &SteelPlateMachine::audioSource)
      .Field("WoodGear1", &SteelPlateMachine::WoodGear1)
      .Field("WoodGear2", &SteelPlateMachine::WoodGear2)
      .Field("steelPlateMachine", &SteelPlateMachine::steelPlateMachine)
      .Field("steelPlateMachineMoveUpDelay", &SteelPlateMachine::steelPlateMachineMoveUpDelay)
      .Field("steelPlateMachineMoveUpTime", &SteelPlateMachine::steelPlateMachineMoveUpTime)
      .Operation("MoveSteelPlateMachineUp", &SteelPlateMachine::MoveSteelPlateMachineUp)
      .Operation("HeroTriggerSteelPlateMachine", &SteelPlateMachine::HeroTriggerSteelPlateMachine);
}

PF_REGISTER_COMPONENT(pinfall::GamePlayLv19) {
  // Adds no fields or operations of its own; what scenes can set or call comes from
  // SteelPlateMachine.
  return pf::Describe<pinfall::GamePlayLv19>("GamePlayLv19").Inherits<pinfall::SteelPlateMachine>();
}

PF_REGISTER_COMPONENT(pinfall::GamePlayControlLv165) {
  using pinfall::GamePlayControlLv165;
  return pf::Describe<GamePlayControlLv165>("GamePlayControlLv165")
      .Inherits<pinfall::SteelPlateMachine>()
      .Field("stopMachine", &GamePlayControlLv165::stopMachine)
      .Operation("StopMoveSteelPlateMachine", &GamePlayControlLv165::StopMoveSteelPlateMachine)
      .Operation("StartMoveSteelPlateMachine", &GamePlayControlLv165::StartMoveSteelPlateMachine)
      .Operation("SwitchStopMachine", &GamePlayControlLv165::SwitchStopMachine);
}
