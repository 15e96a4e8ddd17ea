// A tiny headless world for the tween tests: one engine with a TweenManager, objects
// made in code, and whole frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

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
#include "tests/support/test_engine.h"

namespace pf::testing {

/// The length of one headless frame as the engine hands it to the tweens.
inline constexpr float kFrame = static_cast<float>(1.0 / 60.0);

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : TweenTest(1) {}
  explicit TweenTest(std::uint64_t seed) { StartEngine(seed); }
  ~TweenTest() override { engine_.reset(); }

  /// Replaces the engine with a fresh one (for two-run determinism checks).
  void StartEngine(std::uint64_t seed) {
    engine_.reset();
    EngineSettings settings;
    settings.dataDir = dir_.path();
    settings.seed = seed;
    engine_ = std::make_unique<Engine>(settings);
    tweens_ = &engine_->AddSystem(std::make_unique<TweenManager>(*engine_));
  }

  World& world() { return engine_->world(); }
  Transform& Make(const std::string& name, Vec2 position = {}, Transform* parent = nullptr) {
    GameObject& o = world().CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    return o.transform();
  }
  void Step(int frames = 1) { engine_->StepFrames(frames); }

  test::TempDir dir_;
  std::unique_ptr<Engine> engine_;
  TweenManager* tweens_ = nullptr;
};

}  // namespace pf::testing
