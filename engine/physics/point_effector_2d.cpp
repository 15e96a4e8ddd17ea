/*
 * Keeps the world's list of live effectors in step with which components are enabled, and
 * describes the type and its enums to the scene loader. OnEnable appends the effector to the list
 * and OnDisable takes it out, with `listIndex_` as its slot there, or -1 while unlisted. That
 * index makes removal possible without a search.
 */
#include "engine/physics/point_effector_2d.h"

#include "engine/data/component_registry.h"
#include "engine/physics/physics_world_state.h"

namespace pf {

void PointEffector2D::OnEnable() {
  world_ = PhysicsWorld::Find(engine());
  // Without a world the effector stays unlisted, and one that already has a slot is not added
  // twice.
  if (!world_ || listIndex_ >= 0) return;
  auto& list = world_->state_->effectors;
  listIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

void PointEffector2D::OnDisable() {
  if (!world_ || listIndex_ < 0) return;
  auto& list = world_->state_->effectors;
  const std::size_t i = static_cast<std::size_t>(listIndex_);
  // The last entry fills the gap, so list order is not kept: removing A from A, B, C leaves C, B,
  // with C's index now 0.
  list[i] = list.back();
  list[i]->listIndex_ = listIndex_;
  list.pop_back();
  // Must follow the index update above, which writes to this same effector when it is the last
  // entry.
  listIndex_ = -1;
}

TypeDescription PointEffector2D::Description() {
  return pf::Describe<PointEffector2D>("PointEffector2D")
      .Field("forceMagnitude", &PointEffector2D::forceMagnitude)
      .Field("forceVariation", &PointEffector2D::forceVariation)
      .Field("distanceScale", &PointEffector2D::distanceScale)
      .Field("forceMode", &PointEffector2D::forceMode)
      .Field("forceSource", &PointEffector2D::forceSource)
      .Field("forceTarget", &PointEffector2D::forceTarget)
      .Field("drag", &PointEffector2D::drag)
      .Field("angularDrag", &PointEffector2D::angularDrag)
      .Field("useColliderMask", &PointEffector2D::useColliderMask)
      .Field("colliderMask", &PointEffector2D::colliderMask)
      .Operation("SetEnabled", &Behaviour::SetEnabled);
}

PF_REGISTER_ENUM(EffectorForceMode2D) {
  return pf::DescribeEnum<EffectorForceMode2D>("EffectorForceMode2D")
      .Value("Constant", EffectorForceMode2D::Constant)
      .Value("InverseLinear", EffectorForceMode2D::InverseLinear)
      .Value("InverseSquared", EffectorForceMode2D::InverseSquared);
}
PF_REGISTER_ENUM(EffectorSelection2D) {
  return pf::DescribeEnum<EffectorSelection2D>("EffectorSelection2D")
      .Value("Rigidbody", EffectorSelection2D::Rigidbody)
      .Value("Collider", EffectorSelection2D::Collider);
}
PF_REGISTER_COMPONENT(PointEffector2D) { return PointEffector2D::Description(); }

}  // namespace pf
