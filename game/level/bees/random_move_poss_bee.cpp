/*
 * Keeps an object wandering in a loop: Step rests, draws a waypoint and sets the agent's
 * destination, and the agent's reached or invalid event starts the next Step. FirstTrip starts the
 * loop, since there is no earlier trip to report an event. The listeners are attached in OnEnable
 * and removed in OnDisable.
 */
#include "game/level/bees/random_move_poss_bee.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pinfall {

pf::NavAgent2D* RandomMovePossBee::Agent() {
  if (!agent_) agent_ = gameObject().GetComponent<pf::NavAgent2D>();
  return agent_.Get();
}

void RandomMovePossBee::OnEnable() {
  pf::NavAgent2D* agent = Agent();
  // A non-zero id means the listeners are already attached, so no event starts two Steps.
  if (!agent || reached_ != 0) return;
  const auto step = [self = pf::Ref<RandomMovePossBee>(this)] {
    if (RandomMovePossBee* bee = self.Get()) bee->StartRoutine(bee->Step());
  };
  reached_ = agent->AddReachedListener(step);
  invalid_ = agent->AddInvalidListener(step);
}

void RandomMovePossBee::OnDisable() {
  if (pf::NavAgent2D* agent = Agent()) {
    agent->RemoveListener(reached_);
    agent->RemoveListener(invalid_);
  }
  reached_ = invalid_ = 0;
}

void RandomMovePossBee::OnStart() { StartRoutine(FirstTrip()); }

pf::Routine RandomMovePossBee::FirstTrip() {
  co_await pf::Wait(kFirstTripDelaySeconds);
  // Step rests as well, so with the default delay the first flight begins after 1 + 1 = 2 s.
  if (!WPoints.empty()) StartRoutine(Step());
}

pf::Routine RandomMovePossBee::Step() {
  co_await pf::Wait(delayBetweenPoints);
  if (WPoints.empty()) co_return;
  const pf::Vec2 destination =
      WPoints[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(WPoints.size())))];
  if (pf::NavAgent2D* agent = Agent()) agent->SetDestination(destination);
  // Going from x 2 to x 5 gives -1, which turns the figure right. The whole scale is replaced, so
  // any other size set on the object is lost.
  transform().SetLocalScale({destination.x > transform().position().x ? -1.0f : 1.0f, 1.0f});
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::RandomMovePossBee) {
  using pinfall::RandomMovePossBee;
  return pf::Describe<RandomMovePossBee>("RandomMovePossBee")
      .Field("WPoints", &RandomMovePossBee::WPoints)
      .Field("delayBetweenPoints", &RandomMovePossBee::delayBetweenPoints);
}
