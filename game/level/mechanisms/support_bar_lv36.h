// Support_barLv36: a support bar with rope loops drawn around it. Every frame the loops
// follow the bar's movement from where it started (some mirrored, some sliding sideways
// as it rises or sinks), and a rock ball hitting the bar lets it fall: its body turns
// dynamic once and physics takes it over.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "game/core/anchors_position.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The rope-held support bar.
class Support_barLv36 final : public pf::Behaviour {
 public:
  /// Rope loops placed at their start minus the bar's movement (mirrored).
  std::vector<pf::Ref<pf::Transform>> RopeLoopY;
  /// Rope loops that slide sideways as the bar moves up or down.
  std::vector<pf::Ref<pf::Transform>> RopeLoopCenterX;
  /// The sideways loops slide right as the bar rises (else left).
  bool RopeXMoveRight = false;
  /// Local positions (with depth) of the bar and of each loop when created.
  Vector3 _startPoss;
  std::vector<Vector3> _startRopeLoopY;
  std::vector<Vector3> _startRopeLoopX;

  void OnCreate() override;
  void OnUpdate() override;
  void OnCollisionBegin(const pf::Collision2D& collision) override;

 private:
  bool released_ = false;
};

}  // namespace pinfall
