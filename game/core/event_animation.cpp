#include "game/core/event_animation.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void EventAnimation::DisableObject() { gameObject().SetActive(false); }

}  // namespace pinfall

// Animation clips reach DisableObject by name through the registry.
PF_REGISTER_COMPONENT(pinfall::EventAnimation) {
  return pf::Describe<pinfall::EventAnimation>("EventAnimation")
      .Operation("DisableObject", &pinfall::EventAnimation::DisableObject);
}
