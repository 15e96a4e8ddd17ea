/*
 * Decides whether an object may be interacted with by searching it and its ancestors for an
 * enabled group that forbids it, and skips that walk while the process-wide count of groups is
 * zero.
 */
#include "engine/ui/canvas_group.h"

#include <atomic>

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pf {

PF_REGISTER_COMPONENT(CanvasGroup) {
  return pf::Describe<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("interactable", &CanvasGroup::interactable);
}

namespace {

std::atomic<int> groupsAlive{0};

}  // namespace

CanvasGroup::Alive::Alive() { ++groupsAlive; }
// A copy is destroyed separately, so it must be counted too; assignment creates no group and
// leaves the count alone.
CanvasGroup::Alive::Alive(const Alive&) { ++groupsAlive; }
CanvasGroup::Alive::~Alive() { --groupsAlive; }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  if (groupsAlive.load(std::memory_order_relaxed) == 0) return true;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isActiveAndEnabled() && !g->interactable)
        return false;
  return true;
}

}  // namespace pf
