// A window-like world for the overlay tests: a headless engine with Input, a 360 x 640
// render target, a camera, an interface canvas covered by one full-screen image whose
// taps are logged (what the player would touch beneath the overlay), and the overlay.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/services/window_service_overlay.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_fixture.h"
#include "tests/support/test_engine.h"

namespace pf::test {

class WindowOverlayTest : public TestEngine {
 protected:
  static constexpr std::uint32_t kCameraRgb = 0x336699;

  WindowOverlayTest() {
    input_ = &engine().AddSystem(std::make_unique<Input>(engine()));
    RenderSettings settings;
    settings.width = 360;
    settings.height = 640;
    settings.loadArt = false;
    settings.fontDir = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "fonts";
    settings.projectFile = dir_.path() / "no-project.json";
    render_ = &engine().AddSystem(std::make_unique<RenderSystem>(engine(), settings));
    engine().AddSystem(std::make_unique<UiSystem>(engine()));
    world().CreateObject("Main Camera").AddComponent<Camera>().backgroundColor = Color::FromRgb(kCameraRgb);
    GameObject& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& beneath = world().CreateObject("Beneath", &canvas.transform());
    RectTransform& rt = beneath.AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    beneath.AddComponent<Image>().color = Color::Clear();
    beneath.AddComponent<PointerLog>().log = &beneath_;
    overlay_ = &engine().AddSystem(std::make_unique<WindowServiceOverlay>(engine(), *render_));
    Step();
  }

  /// A press and release at a window pixel, handled in one frame.
  void Tap(Vec2 window) {
    input_->Push({InputEventType::PointerDown, window, {}});
    input_->Push({InputEventType::PointerUp, window, {}});
    Step();
  }
  /// Clicks the canvas beneath received.
  int ClicksBeneath() const {
    int n = 0;
    for (const std::string& e : beneath_) n += e == "Beneath:click";
    return n;
  }
  /// The pixel at (x, y) of a fresh picture.
  Color PixelAt(int x, int y) {
    render_->Render();
    return render_->pixels().ColorAt(x, y);
  }
  static bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
  }

  Input* input_ = nullptr;
  RenderSystem* render_ = nullptr;
  WindowServiceOverlay* overlay_ = nullptr;
  std::vector<std::string> beneath_;
};

}  // namespace pf::test
