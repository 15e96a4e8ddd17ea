/*
 * Sets a rigid body's velocity straight from a control's boolean, with no end position or timer of
 * its own.
 */
#include "game/level/mechanisms/bar_in_out_physic_2d.h"

#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/physics/rigidbody_2d.h"

namespace pinfall {

void BarInOutPhysic2d::ChangInOutBool_TransY(bool t) {
  // The sign of vec.y is dropped: 3 and -3 both give 3 for true and -3 for false.
  const float speed = std::fabs(vec.y);
  vecMove = {vec.x, t ? speed : -speed};
  if (pf::Rigidbody2D* rb = body.Get()) rb->SetVelocity(vecMove);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BarInOutPhysic2d) {
  using pinfall::BarInOutPhysic2d;
  return pf::Describe<BarInOutPhysic2d>("BarInOutPhysic2d")
      .Field("body", &BarInOutPhysic2d::body)
      .Field("vec", &BarInOutPhysic2d::vec)
      .Operation("ChangInOutBool_TransY", &BarInOutPhysic2d::ChangInOutBool_TransY);
}
