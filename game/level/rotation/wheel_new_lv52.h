// wheel_newLv52: the setting of the one level whose hero falls hard: when the level
// starts, the hero's gravity is raised so it drops quickly off the turning wheel.
#pragma once

#include "engine/scene/behaviour.h"

namespace pinfall {

/// Raises the hero's gravity when its level starts.
class wheel_newLv52 final : public pf::Behaviour {
 public:
  /// The hero's gravity scale in this level.
  static constexpr float kHeroGravityScale = 6.0f;

  void OnStart() override;
};

}  // namespace pinfall
