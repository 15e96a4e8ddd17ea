#include "game/core/event_animation.h"

#include "engine/scene/game_object.h"

namespace pinfall {

void EventAnimation::DisableObject() { gameObject().SetActive(false); }

}  // namespace pinfall
