/*
 * Holds the settings of a distance joint and asks the world to make it later instead of making it
 * here. Enabling puts the component in the world's joint list and marks it pending. Changing a
 * body, an anchor, the rope flag or the collision flag goes through Remake, which destroys the
 * present joint and marks it pending again, while SetDistance adjusts a living joint in place.
 * Disabling destroys the joint and leaves the list.
 */
#include "engine/physics/distance_joint_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/physics/physics_world_state.h"

namespace pf {

namespace physics_detail {
b2Joint* WorldState::JointOf(const DistanceJoint2D& j) { return j.joint_; }
}  // namespace physics_detail

DistanceJoint2D::~DistanceJoint2D() = default;

void DistanceJoint2D::OnEnable() {
  world_ = PhysicsWorld::Find(engine());
  if (!world_) return;
  auto& joints = world_->state_->joints;
  if (listIndex_ < 0) {
    listIndex_ = static_cast<int>(joints.size());
    joints.push_back(this);
  }
  pending_ = true;
  failed_ = false;
}

void DistanceJoint2D::OnDisable() {
  if (!world_) return;
  world_->state_->DestroyJoint(*this);
  pending_ = false;
  auto& joints = world_->state_->joints;
  if (listIndex_ >= 0) {
    const std::size_t i = static_cast<std::size_t>(listIndex_);
    // Fills the gap with the last entry and corrects that entry's index, so the list's order is
    // not kept. If this joint is itself the last, the first two lines change nothing, which is why
    // its own index is reset only afterwards.
    joints[i] = joints.back();
    joints[i]->listIndex_ = listIndex_;
    joints.pop_back();
    listIndex_ = -1;
  }
}

void DistanceJoint2D::OnDestroy() {}

void DistanceJoint2D::Remake() {
  if (!world_ || listIndex_ < 0) return;
  world_->state_->DestroyJoint(*this);
  pending_ = true;
  // A new setting earns another attempt after a logged failure.
  failed_ = false;
}

void DistanceJoint2D::SetConnectedBody(Ref<Rigidbody2D> body) {
  connectedBody_ = body;
  Remake();
}

void DistanceJoint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  Remake();
}

void DistanceJoint2D::SetConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  Remake();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool ropeOnly) {
  if (ropeOnly == maxDistanceOnly_) return;
  maxDistanceOnly_ = ropeOnly;
  Remake();
}

void DistanceJoint2D::SetEnableCollision(bool collide) {
  if (collide == enableCollision_) return;
  enableCollision_ = collide;
  Remake();
}

void DistanceJoint2D::SetDistance(float distance) {
  if (!(distance >= 0) || !std::isfinite(distance)) {
    Log::Error("Physics",
               Str("'", gameObject().name(), "': DistanceJoint2D.SetDistance: expected a number of 0 or more, got ",
                   distance, "; unchanged"));
    return;
  }
  distance_.value = distance;
  // Otherwise a joint still waiting to be made would measure its own distance and replace this
  // one.
  autoConfigureDistance_ = false;
  if (!joint_) return;
  auto* j = static_cast<b2DistanceJoint*>(joint_);
  // A distance of 0 is kept in distance_, but the joint gets Box2D's small slop length instead.
  const float length = std::max(distance, b2_linearSlop);
  if (maxDistanceOnly_) {
    j->SetMaxLength(length);
  } else if (length > j->GetMaxLength()) {  // the limits clamp each other: widen first
    j->SetMaxLength(length);
    // Going from 2 to 5, setting the minimum first would clamp it to the old maximum of 2. Going
    // from 5 to 2, the other branch lowers the minimum first for the same reason.
    j->SetMinLength(length);
  } else {
    j->SetMinLength(length);
    j->SetMaxLength(length);
  }
  j->SetLength(length);
  // Sleeping bodies are not solved, so they would stay at the old distance until something else
  // woke them.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

TypeDescription DistanceJoint2D::Description() {
  return pf::Describe<DistanceJoint2D>("DistanceJoint2D")
      .Requires<Rigidbody2D>()
      .Field("connectedBody", &DistanceJoint2D::connectedBody_)
      .Field("anchor", &DistanceJoint2D::anchor_)
      .Field("connectedAnchor", &DistanceJoint2D::connectedAnchor_)
      .Field("autoConfigureConnectedAnchor", &DistanceJoint2D::autoConfigureConnectedAnchor_)
      .Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_)
      .Field("distance", &DistanceJoint2D::distance_)
      .Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_)
      .Field("enableCollision", &DistanceJoint2D::enableCollision_)
      .Operation("SetEnabled", &Behaviour::SetEnabled)
      .Operation("SetDistance", &DistanceJoint2D::SetDistance);
}

PF_REGISTER_COMPONENT(DistanceJoint2D) { return DistanceJoint2D::Description(); }

}  // namespace pf
