/*
 * Opens the desktop window and keeps it, its renderer and the presenter together in Impl. The
 * constructor builds them in that order and undoes its steps when one fails, so a null window
 * marks a Window that never opened, and the other methods test for it. PumpEvents empties SDL's
 * queue, sending pointer and key events to the sink as it goes and gathering the rest as flags for
 * its caller. Present hands finished pictures to the presenter.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/frame_presenter.h"
#include "engine/render/pixel_buffer.h"

namespace pf {

// Splits at the first x of either case, so a second one lands among the height's characters and
// fails there: "540x960x2" is refused. Both sides are read into locals first, which keeps a good
// width from being stored beside a bad height.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view digits, int& out) {
    // At most five digits keeps v at 99999 or less, so the sum cannot overflow an int. Leading
    // zeros count: "00540" reads as 540, "000540" is refused.
    if (digits.empty() || digits.size() > 5) return false;
    int v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    if (v < 90 || v > 8192) return false;
    out = v;
    return true;
  };
  int w = 0, h = 0;
  if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

namespace {

// The remembered place while it still fits a display, else the first display's fit.
WindowRect FitToDisplays(const std::optional<WindowRect>& remembered) {
  std::vector<WindowRect> areas;
  // SDL returns a negative count on failure, which leaves the list empty, as having no displays
  // does. A display whose bounds cannot be read is skipped.
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  if (remembered && PlacementFits(*remembered, areas)) return *remembered;
  // With no known area there is nothing to fit to, and front() needs an element, so a fixed size
  // is centred by SDL instead.
  if (areas.empty())
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), 540, 960};
  return FitFirstWindow(areas.front());
}

}  // namespace

// Owns the raw SDL pointers, which ~Window releases. Once the constructor is done, either window,
// renderer and presenter are all set or all are null.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FramePresenter> presenter;
  std::function<void(const InputEvent&)> sink;
  // Our own record of the mode, which ToggleFullscreen flips and placement() consults; SDL is not
  // asked.
  bool fullscreen = false;

  void Send(InputEventType type, Vec2 position, std::string key = {}) {
    // Events that arrive before a sink is installed are dropped, not queued.
    if (!sink) return;
    InputEvent e;
    e.type = type;
    e.position = position;
    e.key = std::move(key);
    sink(e);
  }
};

Window::Window(const WindowSettings& settings) : impl_(std::make_unique<Impl>()) {
  // The first finger arrives as the mouse; the mouse must not arrive twice as a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("Window", Str("cannot start the display: ", SDL_GetError()));
    return;
  }
  // Without SDL_WINDOW_ALLOW_HIGHDPI, window coordinates and drawable pixels agree, so mouse
  // positions go out unscaled and width() and height() can use the window's size.
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowRect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                   std::max(1, settings.width), std::max(1, settings.height)};
  // Needs the video subsystem started above, since it asks SDL for the displays.
  if (settings.fitToScreen) place = FitToDisplays(settings.remembered);
  impl_->window = SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (!impl_->window) {
    Log::Error("Window", Str("cannot open a ", settings.width, " x ", settings.height, " window: ", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  impl_->fullscreen = settings.fullscreen;
  SDL_SetWindowMinimumSize(impl_->window, 90, 160);
  // The frame loop paces itself, so the renderer must not wait for the display as well.
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!impl_->renderer) {
    Log::Info("Window", Str("no accelerated renderer (", SDL_GetError(), "): using the software one"));
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl_->renderer) {
    Log::Error("Window", Str("cannot draw in the window: ", SDL_GetError()));
    SDL_DestroyWindow(impl_->window);
    // Tells the destructor that everything is already released; otherwise it would destroy the
    // window and stop video a second time.
    impl_->window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  impl_->presenter = std::make_unique<FramePresenter>(impl_->renderer);
}

Window::~Window() {
  if (!impl_->window) return;
  // Taken down in reverse order of creation: the presenter was built on the renderer, and the
  // renderer belongs to the window.
  impl_->presenter.reset();
  SDL_DestroyRenderer(impl_->renderer);
  SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::ok() const { return impl_->window != nullptr; }

void Window::SetInputSink(std::function<void(const InputEvent&)> sink) { impl_->sink = std::move(sink); }

// Flags add up over the whole queue, so one call can report several things at once, and a flag
// does not tell how often its event came.
WindowActions Window::PumpEvents() {
  WindowActions actions;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: actions.closeRequested = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: actions.resized = true; break;
          case SDL_WINDOWEVENT_EXPOSED: actions.exposed = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            // The two focus flags exclude each other and the latest event wins: lost then gained
            // within one call reports only focusGained.
            actions.focusLost = true;
            actions.focusGained = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            actions.focusGained = true;
            actions.focusLost = false;
            break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          impl_->Send(InputEventType::PointerDown, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          impl_->Send(InputEventType::PointerUp, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        impl_->Send(InputEventType::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Dropping repeats also keeps a held F11 from switching the mode back and forth.
        if (e.key.repeat) break;
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        // SDL gives an empty name for a key it cannot name, and the sink knows keys by name alone.
        if (!name || !*name) break;
        const bool down = e.type == SDL_KEYDOWN;
        // These three keys act on the press only, and still reach the sink below like other keys.
        if (down && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        if (down && e.key.keysym.sym == SDLK_SPACE) actions.screenshotRequested = true;
        if (down && e.key.keysym.sym == SDLK_ESCAPE) actions.escapePressed = true;
        impl_->Send(down ? InputEventType::KeyDown : InputEventType::KeyUp, {}, name);
        break;
      }
      default: break;
    }
  }
  return actions;
}

void Window::Present(const PixelBuffer& pixels, bool changed) {
  // There is no presenter when the window failed to open, so the call does nothing.
  if (impl_->presenter) impl_->presenter->Present(pixels, changed);
}

void Window::ToggleFullscreen() {
  if (!impl_->window) return;
  impl_->fullscreen = !impl_->fullscreen;
  SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const { return impl_->fullscreen; }

std::optional<WindowRect> Window::placement() const {
  // In fullscreen SDL would report the display's area, and remembering that would lose the
  // player's windowed place.
  if (!impl_->window || impl_->fullscreen) return std::nullopt;
  WindowRect r;
  SDL_GetWindowPosition(impl_->window, &r.x, &r.y);
  SDL_GetWindowSize(impl_->window, &r.w, &r.h);
  return r;
}

int Window::width() const {
  int w = 0, h = 0;
  // Without a window the size stays 0.
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
  return h;
}

}  // namespace pf
