// TargetTranformController: keeps this object at a fixed world offset from another one
// (a label or a counterweight that follows a moving part without being its child).
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// A follower at a fixed offset.
class TargetTranformController final : public pf::Behaviour {
 public:
  /// The object followed.
  pf::Ref<pf::Transform> Target;
  /// Own world position minus Target's, taken when this object was created.
  pf::Vec2 _offSetPoss;

  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace pinfall
