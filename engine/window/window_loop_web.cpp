// The browser's frame loop: the browser calls one frame per display refresh
// (emscripten_set_main_loop over requestAnimationFrame), so the game runs at the
// display's rate, 60 frames a second on a phone, and never sleeps. A hidden page gets no
// frames at all, so the browser's visibility event (which still arrives) pauses the
// engine, as going into the background does on the desktop; the time away is not game
// time.
//
// Every frame's interval and the time spent on it (simulating, drawing and showing) are
// kept for the page in Module.pinfallFrames, newest last, so the page's frame rate can be
// read from the page itself.
//
// A page opened for tests (Module.pinfallTestMode) runs no frames by itself: the test
// calls pinfall_step(n) to run n frames of exactly 1/60 s, after sending its touches, so
// what it sees does not depend on the machine's speed.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/time/engine.h"
#include "engine/window/window.h"
#include "engine/window/window_loop.h"

namespace pf {
namespace {

// Keeps the last frames' interval and work (ms) for the page, a bounded list.
EM_JS(void, RecordFrameTime, (double interval, double work), {
  const list = Module.pinfallFrames || (Module.pinfallFrames = []);
  list.push([ interval, work ]);
  if (list.length > 36000) list.splice(0, list.length - 18000);
});

// What the browser's callbacks reach; lives from the loop's start to the page's end.
struct BrowserLoop {
  Engine* engine = nullptr;
  Window* window = nullptr;
  RenderSystem* render = nullptr;
  double last = 0;  // ms, the previous frame's start
  int frames = 0;
  bool background = false;
  bool testMode = false;

  void SetBackground(bool hidden) {
    if (hidden == background) return;
    background = hidden;
    engine->SetPaused(hidden);
    // The frame after coming back counts from then, not from before the page was hidden.
    if (!hidden) last = emscripten_get_now();
  }

  // One frame of `seconds` game time; the page pixels go up when they changed.
  void RunFrame(double seconds) {
    const WindowActions actions = window->PumpEvents();
    if (actions.resized) render->Resize(window->width(), window->height());
    const bool mustShow = actions.exposed || actions.resized || frames == 0;
    if (background) return;
    engine->Frame(seconds);
    const bool changed = render->stats().changed;
    if (changed || mustShow) window->Present(render->pixels(), changed || frames == 0);
    ++frames;
  }

  void Tick() {
    if (testMode) return;
    const double start = emscripten_get_now();
    // A frame after a long stall (a tab switch, a debugger) counts as one frame's time.
    const double seconds = frames == 0 ? 1.0 / 60.0 : std::min((start - last) / 1000.0, 0.1);
    RunFrame(seconds);
    const double work = emscripten_get_now() - start;
    RecordFrameTime(frames <= 1 ? 0.0 : start - last, work);
    last = start;
  }
};

BrowserLoop& Loop() {
  static BrowserLoop loop;
  return loop;
}

void TickLoop() { Loop().Tick(); }

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  Loop().SetBackground(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

int RunWindowLoop(Engine& engine, Window& window, RenderSystem& render, const WindowLoopSettings&) {
  if (!window.ok()) return 0;
  BrowserLoop& loop = Loop();
  loop.engine = &engine;
  loop.window = &window;
  loop.render = &render;
  loop.testMode = EM_ASM_INT({ return Module.pinfallTestMode ? 1 : 0; }) != 0;
  render.Resize(window.width(), window.height());
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &VisibilityChanged);
  Log::Info("Window", loop.testMode ? "test page: frames run when the test asks" : "frames follow the display");
  // Never returns: the browser runs the frames from here on, and the caller's objects
  // stay where they are, since its stack is not unwound.
  emscripten_set_main_loop(&TickLoop, 0, 1);
  return 0;
}

}  // namespace pf

/// Runs `frames` frames of 1/60 s each at once (test pages only); returns the engine's
/// frame count after them.
extern "C" EMSCRIPTEN_KEEPALIVE int pinfall_step(int frames) {
  pf::BrowserLoop& loop = pf::Loop();
  if (!loop.engine || !loop.testMode) return -1;
  for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60.0);
  return static_cast<int>(loop.engine->time().frameCount);
}
