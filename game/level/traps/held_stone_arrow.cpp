/*
 * Releases a held arrow by first detaching it from its holder and then giving its body the launch
 * velocity. Without a body the arrow is only detached and gets no velocity.
 */
#include "game/level/traps/held_stone_arrow.h"

#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/transform.h"

namespace pinfall {

void HeldStoneArrow::AddForce() {
  transform().SetParent(nullptr);
  if (pf::Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity(Veclocity);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::HeldStoneArrow) {
  using pinfall::HeldStoneArrow;
  return pf::Describe<HeldStoneArrow>("HeldStoneArrow")
      .Field("rigidbody2D", &HeldStoneArrow::rigidbody2D)
      .Field("Veclocity", &HeldStoneArrow::Veclocity)
      .Operation("AddForce", &HeldStoneArrow::AddForce);
}
