// PipeLv127: a pipe that drops a rock each time its button is pressed, five in all, and
// empties a gauge of the rocks left a moment after each drop.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace pf {
class GameObject;
}

namespace pinfall {

/// The rock-dropping pipe.
class PipeLv127 final : public pf::Behaviour {
 public:
  static constexpr int kMaxRocks = 5;

  /// Template path of the rock (editor-set).
  std::string Rock;
  /// The gauge of remaining rocks, first emptied first.
  std::vector<pf::Ref<pf::GameObject>> bar;
  int CountRock = 0;
  /// Delay before the gauge follows a drop; each drop waits a little longer.
  float time = 0.4f;

  /// Drops a rock (a control's callback list).
  void ButtonSpawnRock();

 private:
  pf::Routine HideGauge(float delay);
};

}  // namespace pinfall
