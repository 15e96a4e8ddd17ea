/*
 * Deactivates its own object at a trigger contact, whichever collider caused it, since the
 * argument goes unused.
 */
#include "game/ui/tutorial/tutorial_lv2.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void TutorialLv2::OnTriggerBegin(pf::Collider2D&) { gameObject().SetActive(false); }

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialLv2) { return pf::Describe<pinfall::TutorialLv2>("TutorialLv2"); }
