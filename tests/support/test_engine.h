// TestEngine: a fresh headless engine with its own temporary data folder, for tests that
// need a world. Steps whole frames of 1/60 s; quiet unless something goes wrong.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf::test {

/// A unique, empty folder under the system temp dir, removed when the object goes.
class TempDir {
 public:
  TempDir() {
    static std::mt19937_64 counter(std::random_device{}());
    path_ = std::filesystem::temp_directory_path() / ("pinfall-test-" + std::to_string(counter()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// GoogleTest fixture owning one engine.
class TestEngine : public ::testing::Test {
 protected:
  TestEngine() {
    Log::SetStderrLevel(LogLevel::Error);
    EngineSettings settings;
    settings.dataDir = dir_.path();
    engine_ = std::make_unique<Engine>(settings);
  }

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  void Step(int frames = 1) { engine_->StepFrames(frames); }

  TempDir dir_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace pf::test
