// The game in a browser page. The page (web/index.html) has mounted the browser's
// persistent storage at /data and copied what it held there before this runs; the
// assets are packed beside the program and appear at /assets.
//
// Tests read the page through two more calls besides pinfall_step (window_loop_web.cpp):
// pinfall_scene(), the name of the scene being played, and the save record in
// /data/preferences.json.
#include <emscripten.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/paths.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/services/window_service_overlay.h"
#include "engine/time/engine.h"
#include "engine/window/window.h"
#include "engine/window/window_loop.h"
#include "game/core/runtime_setup.h"

namespace {

pf::Engine* gEngine = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* pinfall_scene() {
  return gEngine ? gEngine->world().activeScene().name().c_str() : "";
}

int main() {
  pf::Paths::SetApplicationName("pinfall");
  pf::Paths::SetAssetsDir("/assets");
  pf::Paths::SetDataDir("/data");
  pf::Log::Info("App", pf::Str("pinfall ", PINFALL_VERSION, " in the browser"));

  pf::WindowSettings windowSettings;
  windowSettings.title = "Pinfall";
  // The canvas opens at the size the page gives it; the engine needs that size first.
  auto window = std::make_unique<pf::Window>(windowSettings);
  if (!window->ok()) return 1;

  pf::EngineSettings settings;
  settings.headless = false;
  static pf::Engine engine(settings);
  gEngine = &engine;
  pf::RenderSettings renderSettings;
  renderSettings.width = window->width();
  renderSettings.height = window->height();
  pinfall::InstallRuntime(engine, renderSettings);
  auto* render = engine.GetSystem<pf::RenderSystem>();
  pf::InstallWindowServicePresenters(engine, *render);
  if (!engine.world().LoadSceneNow("LoadingGame")) return 1;

  pf::Input* input = pf::Input::Find(engine);
  window->SetInputSink([input](const pf::InputEvent& e) {
    if (input) input->Push(e);
  });
  static std::unique_ptr<pf::Window> kept = std::move(window);
  return pf::RunWindowLoop(engine, *kept, *render, {});
}
