/*
 * Turns a roaming bee into a hunter in two stages. ActiveAutoMove stops the wandering and sends
 * the agent to a random point around Target1; success of that trip attaches the hunting listeners.
 * Each reached or invalid event then starts HuntStep, which rests and sets a new destination at
 * the hero, so the loop keeps itself going.
 */
#include "game/level/bees/bee_lv232.h"

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void BeeLv232::ActiveAutoMove() {
  if (_active) return;
  StopWandering();
  pf::NavAgent2D* agent = Agent();
  const pf::Transform* target = Target1.Get();
  if (!agent || !target) return;
  newTarget = RandomInDisc(target->position(), DistanceRandom);
  agent->SetDestination(newTarget, [self = pf::Ref<BeeLv232>(this)](bool success) {
    BeeLv232* bee = self.Get();
    // A failed trip leaves _active false, so ActiveAutoMove can be called again.
    if (!bee || !success) return;
    bee->_active = true;
    bee->StartHunting();
  });
}

void BeeLv232::StartHunting() {
  pf::NavAgent2D* agent = Agent();
  // A non-zero id means the listeners are already attached; a second pair would start two
  // HuntSteps per event.
  if (!agent || huntReached_ != 0) return;
  const auto step = [self = pf::Ref<BeeLv232>(this)] {
    if (BeeLv232* bee = self.Get()) bee->StartRoutine(bee->HuntStep());
  };
  huntReached_ = agent->AddReachedListener(step);
  // An unreachable destination must also start the next step, or the hunt would stall there.
  huntInvalid_ = agent->AddInvalidListener(step);
}

pf::Routine BeeLv232::HuntStep() {
  co_await pf::Wait(DelayBetweenPoints);
  const HeroController* hero = HeroController::Instance.Get();
  if (!hero) co_return;
  newTarget = HeroPoint(*hero, kAimLift);
  if (pf::NavAgent2D* agent = Agent()) agent->SetDestination(newTarget);
  FaceToward(newTarget);
}

void BeeLv232::OnDisable() {
  WanderingBee::OnDisable();
  if (pf::NavAgent2D* agent = Agent()) {
    agent->RemoveListener(huntReached_);
    agent->RemoveListener(huntInvalid_);
  }
  huntReached_ = huntInvalid_ = 0;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BeeLv232) {
  using pinfall::BeeLv232;
  return pf::Describe<BeeLv232>("BeeLv232")
      .Inherits<pinfall::WanderingBee>()
      .Field("Target1", &BeeLv232::Target1)
      .Field("_active", &BeeLv232::_active)
      .Operation("ActiveAutoMove", &BeeLv232::ActiveAutoMove);
}
