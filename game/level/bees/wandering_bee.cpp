/*
 * Keeps the bee travelling in a loop that runs through the nav agent: a wander step rests, picks a
 * point and sends the agent there, and the agent's arrival or rejection callback starts the next
 * step. OnStart sets off the first one. A nonzero reached_ doubles as the sign that the loop is
 * on, and a step reads it again after its rest.
 */
#include "game/level/bees/wandering_bee.h"

#include <vector>

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void WanderingBee::OnCreate() { _positionDefault = transform().position(); }

void WanderingBee::OnEnable() {
  pf::NavAgent2D* agent = Agent();
  // A second registration would overwrite the ids of the first pair, which could then no longer be
  // removed.
  if (!agent || reached_ != 0) return;
  const auto step = [self = pf::Ref<WanderingBee>(this)] {
    if (WanderingBee* bee = self.Get()) bee->StartWanderStep();
  };
  reached_ = agent->AddReachedListener(step);
  invalid_ = agent->AddInvalidListener(step);
}

void WanderingBee::OnDisable() { StopWandering(); }

void WanderingBee::OnStart() {
  PlayIdle();
  StartWanderStep();
}

void WanderingBee::StartWanderStep() { StartRoutine(WanderStep()); }

void WanderingBee::StopWandering() {
  if (pf::NavAgent2D* agent = Agent()) {
    agent->RemoveListener(reached_);
    agent->RemoveListener(invalid_);
  }
  reached_ = invalid_ = 0;
}

pf::Routine WanderingBee::WanderStep() {
  co_await pf::Wait(DelayBetweenPoints);
  // Listening stopped meanwhile (a sting, an activation): this trip is off.
  if (reached_ == 0) co_return;
  newTarget = RandomInDisc(_positionDefault, DistanceRandom);
  const int draw = engine().random().Range(0, 100);
  const HeroController* hero = HeroController::Instance.Get();
  // The disc point already stands, so a missing hero just leaves an ordinary trip. With a
  // DiveChance of 30, a draw of 29 dives and a draw of 30 does not.
  if (draw < DiveChance() && hero) newTarget = HeroPoint(*hero, DiveLift());
  if (pf::NavAgent2D* agent = Agent()) agent->SetDestination(newTarget);
  FaceToward(newTarget);
}

bool WanderingBee::StingBlocked(const HeroController& hero) const {
  return HeroGone(hero) || hero.IsShield || hero.IsLock || StingShown();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::WanderingBee) {
  using pinfall::WanderingBee;
  return pf::Describe<WanderingBee>("WanderingBee")
      .Inherits<pinfall::SingleBee>()
      .Field("DelayBetweenPoints", &WanderingBee::DelayBetweenPoints)
      .Field("DistanceRandom", &WanderingBee::DistanceRandom);
}
