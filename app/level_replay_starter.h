// LevelReplayStarter: holds a replay back until a given scene is the active one, so a level's
// recorded solution (timed from the level's start) can be watched in the window with
// `--level N --replay "assets/solutions/Level N.jsonl"`, after the loading screen has done
// its part. It hands the script to the input once and then does nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/time/engine_system.h"

namespace pf {
class Engine;
class ReplayPlayer;
}  // namespace pf

namespace pinfall {

/// An engine system that starts one replay when `scene` becomes active.
class LevelReplayStarter final : public pf::EngineSystem {
 public:
  LevelReplayStarter(pf::Engine& engine, std::string scene, std::unique_ptr<pf::ReplayPlayer> replay);
  ~LevelReplayStarter() override;

  void ProcessInput() override;
  /// True once the replay has been handed to the input.
  bool started() const { return !replay_; }

 private:
  pf::Engine& engine_;
  std::string scene_;
  std::unique_ptr<pf::ReplayPlayer> replay_;
};

}  // namespace pinfall
