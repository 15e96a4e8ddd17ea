// SpawnRockLv187: a button-fed rock dropper with a limit. Each SpawnRock makes a fresh
// rock from the RockTemplate at the position of the scene's Rock (which is both the first
// rock and the mark of the spawn point), scattered a little so copies never start inside
// one another; after CountRockMax copies further presses do nothing.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class Transform;
}

namespace pinfall {

/// The limited rock spawner.
class SpawnRockLv187 final : public pf::Behaviour {
 public:
  /// Largest distance of a copy from the spawn point.
  static constexpr float kScatterRadius = 0.1f;

  /// The rock in the scene; its position at the press is where copies appear.
  pf::Ref<pf::Transform> Rock;
  /// Template path of the copies (a rock ball like `Rock`).
  std::string RockTemplate = "Rocks/RockBall";
  /// How many copies may be made.
  int CountRockMax = 3;
  /// Copies made so far.
  int CountRock = 0;

  /// One more rock, while the limit allows (a button's callback list).
  void SpawnRock();
};

}  // namespace pinfall
