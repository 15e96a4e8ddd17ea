/*
 * Steers the bee in two stages that share the `active` flag: toward Target1 until the agent
 * reports an arrival, then toward the hero on every update. It stops giving orders once the hero
 * has won or died.
 */
#include "game/level/bees/bee_lv38.h"

#include "engine/data/component_registry.h"
#include "engine/nav/nav_agent_2d.h"
#include "engine/scene/transform.h"
#include "game/hero/hero_controller.h"

namespace pinfall {

void BeeLv38::OnStart() {
  PlayIdle();
  if (pf::NavAgent2D* agent = Agent()) {
    // The callback holds a Ref, not a bare pointer, so an arrival reported after the bee is gone
    // does nothing.
    agent->AddReachedListener([self = pf::Ref<BeeLv38>(this)] {
      if (BeeLv38* bee = self.Get()) bee->active = true;
    });
  }
}

void BeeLv38::OnUpdate() {
  const HeroController* hero = HeroController::Instance.Get();
  if (!hero || HeroGone(*hero)) return;
  pf::NavAgent2D* agent = Agent();
  if (!agent) return;
  if (!active) {
    // Without a Target1 no trip is ordered here.
    if (const pf::Transform* target = Target1.Get()) agent->SetDestination(target->position());
    return;
  }
  const pf::Vec2 destination = HeroPoint(*hero, kAimLift);
  FaceToward(destination);
  agent->SetDestination(destination);
}

bool BeeLv38::StingBlocked(const HeroController& hero) const { return HeroGone(hero) || hero.IsShield || StingShown(); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BeeLv38) {
  using pinfall::BeeLv38;
  return pf::Describe<BeeLv38>("BeeLv38")
      .Inherits<pinfall::SingleBee>()
      .Field("Target1", &BeeLv38::Target1)
      .Field("active", &BeeLv38::active);
}
