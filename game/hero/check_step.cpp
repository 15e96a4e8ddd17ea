/*
 * Fires a bound action list on the hero's first contact, then deactivates its object until
 * something enables it again.
 */
#include "game/hero/check_step.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/core/game_config.h"

namespace pinfall {

PF_REGISTER_COMPONENT(pinfall::CheckStep) {
  return pf::Describe<pinfall::CheckStep>("CheckStep").Field("EvtNextStep", &pinfall::CheckStep::EvtNextStep);
}

void CheckStep::OnTriggerBegin(pf::Collider2D& other) {
  if (fired_ || !other.gameObject().CompareTag(GameConfig::Hero)) return;
  // Set before Invoke, so a contact raised by the actions themselves cannot run them twice.
  fired_ = true;
  EvtNextStep.Invoke();
  gameObject().SetActive(false);
}

}  // namespace pinfall
