// RenderFixture: a headless engine with a small render target (90 x 160 pixels) and a
// camera that maps one world unit to ten pixels, world origin at pixel (45, 80). Sprites
// come from inline JSON so each test shows the art it depends on.
#pragma once

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace pf::test {

inline constexpr Color kSky = Color::FromRgb(0x336699);

/// Colours equal within 8-bit rounding (alpha ignored: the picture is opaque).
inline bool Near(Color a, Color b, float tolerance = 2.5f / 255.0f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

/// Keeps stderr quiet while a test provokes the errors it expects (a LogCapture still
/// sees every line).
struct QuietErrors {
  QuietErrors() { Log::SetStderrLevel(LogLevel::Off); }
  ~QuietErrors() { Log::SetStderrLevel(LogLevel::Error); }
};

class RenderFixture : public TestEngine {
 protected:
  explicit RenderFixture(int width = 90, int height = 160) {
    RenderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.loadArt = false;
    settings.fontDir = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "fonts";
    settings.projectFile = dir_.path() / "no-project.json";
    render_ = &engine().AddSystem(std::make_unique<RenderSystem>(engine(), settings));
    GameObject& eye = world().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    camera_ = &eye.AddComponent<Camera>();
    camera_->size = 8;  // 160 px / 16 units = 10 px per unit
    camera_->backgroundColor = kSky;
  }

  RenderSystem& render() { return *render_; }
  Camera& camera() { return *camera_; }
  void LoadArt(std::string_view json) { render_->sprites().LoadJson(json, "test.json"); }
  /// Draws the current state now (between frames, as a screenshot does).
  const PixelBuffer& Draw() {
    render_->Render();
    return render_->pixels();
  }
  Color At(int x, int y) { return render_->pixels().ColorAt(x, y); }

  RenderSystem* render_ = nullptr;
  Camera* camera_ = nullptr;
};

}  // namespace pf::test
