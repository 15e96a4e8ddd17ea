// GameControlLv75: an object hung from two distance joints, cut one at a time by the
// level's buttons. With one joint gone it swings on the other; with both gone it falls.
// The joints are the first and second DistanceJoint2D on TreaSua, in the order of the
// scene file, taken when the controller is created.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class DistanceJoint2D;
class GameObject;
}  // namespace pf

namespace pinfall {

/// The two-rope hanging object controller.
class GameControlLv75 final : public pf::Behaviour {
 public:
  /// The hanging object.
  pf::Ref<pf::GameObject> TreaSua;
  pf::Ref<pf::DistanceJoint2D> Joint_1;
  pf::Ref<pf::DistanceJoint2D> Joint_2;

  /// Cuts the first rope.
  void UnEnableJoint_1();
  /// Cuts the second rope.
  void UnEnableJoint_2();

  void OnCreate() override;
};

}  // namespace pinfall
