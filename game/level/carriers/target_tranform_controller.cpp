/*
 * Records the gap to Target once at creation and adds it to Target's current position on each
 * update, copying position but neither rotation nor scale.
 */
#include "game/level/carriers/target_tranform_controller.h"

#include "engine/data/component_registry.h"
#include "engine/scene/transform.h"

namespace pinfall {

void TargetTranformController::OnCreate() {
  if (pf::Transform* target = Target.Get()) _offSetPoss = transform().position() - target->position();
}

void TargetTranformController::OnUpdate() {
  // With a recorded gap of 2 in x, a Target at 10 puts this object at 12.
  if (pf::Transform* target = Target.Get()) transform().SetPosition(target->position() + _offSetPoss);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TargetTranformController) {
  using pinfall::TargetTranformController;
  return pf::Describe<TargetTranformController>("TargetTranformController")
      .Field("Target", &TargetTranformController::Target);
}
