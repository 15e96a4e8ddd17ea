/*
 * Finds the two distance joints on the hanging object at creation and lets each operation switch
 * one of them off. Nothing here switches a joint back on, so a repeated call changes nothing.
 */
#include "game/level/controllers/game_control_lv75.h"

#include <vector>

#include "engine/data/component_registry.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

namespace pinfall {

void GameControlLv75::OnCreate() {
  pf::GameObject* hanging = TreaSua.Get();
  if (!hanging) return;
  const std::vector<pf::DistanceJoint2D*> joints = hanging->GetComponents<pf::DistanceJoint2D>();
  // With fewer than two joints the missing reference is not assigned here, and its operation then
  // does nothing as long as it stays empty.
  if (!joints.empty()) Joint_1 = joints[0];
  if (joints.size() > 1) Joint_2 = joints[1];
}

void GameControlLv75::UnEnableJoint_1() {
  if (pf::DistanceJoint2D* joint = Joint_1.Get()) joint->SetEnabled(false);
}

void GameControlLv75::UnEnableJoint_2() {
  if (pf::DistanceJoint2D* joint = Joint_2.Get()) joint->SetEnabled(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GameControlLv75) {
  using pinfall::GameControlLv75;
  return pf::Describe<GameControlLv75>("GameControlLv75")
      .Field("TreaSua", &GameControlLv75::TreaSua)
      .Operation("UnEnableJoint_1", &GameControlLv75::UnEnableJoint_1)
      .Operation("UnEnableJoint_2", &GameControlLv75::UnEnableJoint_2);
}
