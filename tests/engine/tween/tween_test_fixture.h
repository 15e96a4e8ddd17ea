// A tiny headless world for the tween tests: one engine with a TweenManager, objects
// made in code, and whole frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace pf::testing {

/// The length of one headless frame as the engine hands it to the tweens.
inline constexpr float kFrame = static_cast<float>(1.0 / 60.0);

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : TweenTest(1) {}
  explicit TweenTest(std::uint64_t seed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pinfall-tween-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    dir_ = pattern;
    StartEngine(seed);
  }
  ~TweenTest() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// Replaces the engine with a fresh one (for two-run determinism checks).
  void StartEngine(std::uint64_t seed) {
    engine_.reset();
    EngineSettings settings;
    settings.dataDir = dir_;
    settings.seed = seed;
    engine_ = std::make_unique<Engine>(settings);
    tweens_ = &TweenManager::Of(*engine_);
  }

  World& world() { return engine_->world(); }
  Transform& Make(const std::string& name, Vec2 position = {}, Transform* parent = nullptr) {
    GameObject& o = world().CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    return o.transform();
  }
  void Step(int frames = 1) { engine_->StepFrames(frames); }

  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
  TweenManager* tweens_ = nullptr;
};

}  // namespace pf::testing
