// SpawnStoneArrow: a launcher that a button fires: each call sends one more pooled arrow
// from the launcher's position, turned as the launcher is.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace pinfall {

/// The arrow launcher.
class SpawnStoneArrow final : public pf::Behaviour {
 public:
  /// Template path of the arrow ("Traps/StoneArrow").
  std::string StoneArrow;

  void SpawnArrow();
};

}  // namespace pinfall
