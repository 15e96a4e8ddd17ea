/*
 * Sends a woodpecker back and forth between two local x positions on a repeating timer. Each tick
 * flips the side, then turns the bird, plays its sound and flying animation, and starts the tween.
 * The side kept in isLeft is what makes the flights alternate.
 */
#include "game/level/creatures/woodpecker_anim_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/level/creatures/creature_skeleton.h"

namespace pinfall {

void WoodpeckerAnimController::OnCreate() {
  skeleton_ = creatures::FindSkeleton(gameObject());
  sound_ = gameObject().GetComponent<pf::AudioSource>();
}

void WoodpeckerAnimController::OnStart() {
  InvokeRepeating([this] { Flight(); }, kFirstFlightSeconds, kFlightPeriodSeconds);
}

void WoodpeckerAnimController::Flight() {
  // The flip comes before the flight, so with isLeft starting true the flight at 2 s goes to
  // PossOut, the one at 7 s to PossIn and the one at 12 s to PossOut again.
  isLeft = !isLeft;
  SetAnimationFly(isLeft);
  ChangInOutBool(isLeft);
}

// The side is taken from the argument and isLeft is not written, so a call from level data does
// not disturb the timer's alternation.
void WoodpeckerAnimController::SetAnimationFly(bool left) {
  transform().SetLocalScale({left ? 1.0f : -1.0f, 1.0f});
  if (pf::AudioSource* sound = sound_.Get()) sound->Play();
  creatures::Play(skeleton_, fly, true);
}

void WoodpeckerAnimController::SetAnimationIdle() {
  if (pf::AudioSource* sound = sound_.Get()) sound->Play();
  creatures::Play(skeleton_, idle, true);
}

void WoodpeckerAnimController::ChangInOutBool(bool t) {
  // A flight still under way is dropped first, so two tweens do not pull on the same x.
  move_.Kill();
  move_ = pf::Tweens::MoveLocalX(transform(), t ? PossIn : PossOut, std::max(0.0f, MoveTime)).SetEase(pf::Ease::Linear);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::WoodpeckerAnimController) {
  using pinfall::WoodpeckerAnimController;
  return pf::Describe<WoodpeckerAnimController>("WoodpeckerAnimController")
      .Field("PossIn", &WoodpeckerAnimController::PossIn)
      .Field("PossOut", &WoodpeckerAnimController::PossOut)
      .Field("MoveTime", &WoodpeckerAnimController::MoveTime)
      .Field("fly", &WoodpeckerAnimController::fly)
      .Field("idle", &WoodpeckerAnimController::idle)
      .Field("isLeft", &WoodpeckerAnimController::isLeft)
      .Operation("SetAnimationFly", &WoodpeckerAnimController::SetAnimationFly)
      .Operation("SetAnimationIdle", &WoodpeckerAnimController::SetAnimationIdle)
      .Operation("ChangInOutBool", &WoodpeckerAnimController::ChangInOutBool);
}
