/*
 * Registers CanvasGroup's fields and decides whether an object may be interacted with by walking
 * from it up to the root.
 */
#include "engine/ui/canvas_group.h"

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pf {

PF_REGISTER_COMPONENT(CanvasGroup) {
  return pf::Describe<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("interactable", &CanvasGroup::interactable);
}

// One blocking group is enough, so a group further down cannot unlock what one above has locked.
// Inactive or disabled groups are skipped.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isActiveAndEnabled() && !g->interactable)
        return false;
  return true;
}

}  // namespace pf
