// SpawnMonsterLv53: the source of level 53's walkers. From the level's first frame it
// takes one walker from the object pool every TimeSpawn seconds at its own position, and
// keeps doing so for as long as the level lasts; once the hero has won or died it skips.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace pinfall {

/// The walker spawner.
class SpawnMonsterLv53 final : public pf::Behaviour {
 public:
  /// Template path of the walker (editor-set).
  std::string Monster53;
  /// Seconds between walkers.
  float TimeSpawn = 1.0f;

  void OnStart() override;

 private:
  void Spawn();
};

}  // namespace pinfall
