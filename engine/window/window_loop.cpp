#include "engine/window/window_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/time/engine.h"
#include "engine/window/window.h"

namespace pf {

int RunWindowLoop(Engine& engine, Window& window, RenderSystem& render, const WindowLoopSettings& settings) {
  if (!window.ok()) return 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
  const double frameTime = 1.0 / std::max(1.0, settings.framesPerSecond);
  render.Resize(window.width(), window.height());

  const double start = now();
  double last = start;
  int frames = 0;
  int shots = 0;
  bool background = false;
  while (!engine.quitRequested()) {
    const WindowActions actions = window.PumpEvents();
    if (actions.closeRequested || (settings.quitOnEscape && actions.escapePressed)) break;
    if (actions.resized) render.Resize(window.width(), window.height());
    if (actions.focusLost && !background) {
      background = true;
      engine.SetPaused(true);
    } else if (actions.focusGained && background) {
      background = false;
      engine.SetPaused(false);
      last = now();  // the time away is not game time
    }
    // The window's last picture stays up by itself; it is shown again only when the
    // platform lost it or the frame differs, so a still screen costs next to nothing.
    const bool mustShow = actions.exposed || actions.resized || frames == 0;
    if (background) {
      // A window resized while another has the focus shows the frozen frame at its new
      // size at once, not black until it is focused again.
      if (actions.resized) render.Render();
      if (mustShow) window.Present(render.pixels(), actions.resized);
      SDL_Delay(50);
      continue;
    }

    const double frameStart = now();
    engine.Frame(frameStart - last);
    last = frameStart;
    const bool changed = render.stats().changed;
    if (changed || mustShow) window.Present(render.pixels(), changed || frames == 0);
    ++frames;

    if (actions.screenshotRequested) {
      const auto file = settings.screenshotDir / ("screenshot-" + std::to_string(engine.time().frameCount) + "-" +
                                                  std::to_string(++shots) + ".png");
      render.SaveScreenshot(file);
    }
    if (settings.frames >= 0 && frames >= settings.frames) break;
    if (settings.seconds >= 0 && now() - start >= settings.seconds) break;

    const double spare = frameTime - (now() - frameStart);
    if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
  }
  if (!settings.screenshotOnExit.empty()) render.SaveScreenshot(settings.screenshotOnExit);
  Log::Info("Window", Str("ran ", frames, " frames in the window"));
  return frames;
}

}  // namespace pf
