/*
 * Compares the active scene's name with the awaited one each time input is processed, and gives up
 * its replay at the first match.
 */
#include "app/level_replay_starter.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/input/replay_player.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pinfall {

LevelReplayStarter::LevelReplayStarter(pf::Engine& engine, std::string scene, std::unique_ptr<pf::ReplayPlayer> replay)
    : engine_(engine), scene_(std::move(scene)), replay_(std::move(replay)) {}

// Defined here because unique_ptr needs the complete ReplayPlayer, which the header only
// forward-declares.
LevelReplayStarter::~LevelReplayStarter() = default;

void LevelReplayStarter::ProcessInput() {
  if (!replay_ || engine_.world().activeScene().name() != scene_) return;
  if (pf::Input* input = pf::Input::Find(engine_)) input->SetReplay(std::move(replay_));
  // Empties the pointer even when no input was found, so a match is acted on only once.
  replay_.reset();
}

}  // namespace pinfall
