#include "game/level/bees/bee_lv233.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"

namespace pinfall {

void BeeLv233::OnTriggerBegin(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::Fan)) {
    if (pf::NavAgent2D* agent = Agent()) agent->SetEnabled(false);
    return;
  }
  WanderingBee::OnTriggerBegin(other);
}

void BeeLv233::OnTriggerEnd(pf::Collider2D& other) {
  if (other.gameObject().CompareTag(GameConfig::Fan)) StartRoutine(SettleAfterFan());
}

pf::Routine BeeLv233::SettleAfterFan() {
  co_await pf::Wait(kSettleSeconds);
  if (const pf::Transform* home = Target.Get()) _positionDefault = home->position();
  DistanceRandom = kNewHomeRadius;
  pf::NavAgent2D* agent = Agent();
  if (!agent) co_return;
  agent->SetEnabled(true);
  // The trip the fan broke off led round the old home, often straight back into the
  // stream; dropping it makes the next trip the first one round the new home.
  agent->ResetPath();
  StartWanderStep();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BeeLv233) {
  using pinfall::BeeLv233;
  return pf::Describe<BeeLv233>("BeeLv233").Inherits<pinfall::WanderingBee>().Field("Target", &BeeLv233::Target);
}
