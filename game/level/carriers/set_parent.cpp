/*
 * Parents an entering object to this transform and unparents it on leaving, so that it follows the
 * area in between. Both trigger callbacks use the tag test in Carries, and the parent link is the
 * only record of what is held.
 */
#include "game/level/carriers/set_parent.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pinfall {

bool SetParent::Carries(const pf::Collider2D& other) const {
  const std::string& tag = other.gameObject().tag();
  for (const pf::Ref<pf::Transform>& entry : AddTagTrigger) {
    const pf::Transform* named = entry.Get();
    // The match runs one way: a listed "BoxCoin" does not take a plain "Coin". Null entries are
    // skipped.
    if (named && tag.find(named->gameObject().tag()) != std::string::npos) return true;
  }
  return false;
}

void SetParent::OnTriggerBegin(pf::Collider2D& other) {
  pf::Transform& carried = other.transform();
  // Something already held (by a claw, a bubble or another area) stays with its holder.
  if (carried.parent() || !Carries(other)) return;
  carried.SetParent(&transform());
}

void SetParent::OnTriggerEnd(pf::Collider2D& other) {
  pf::Transform& carried = other.transform();
  // An object that another holder has taken over in the meantime keeps that holder.
  if (carried.parent() == &transform() && Carries(other)) carried.SetParent(nullptr);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::SetParent) {
  using pinfall::SetParent;
  return pf::Describe<SetParent>("SetParent").Field("AddTagTrigger", &SetParent::AddTagTrigger);
}
