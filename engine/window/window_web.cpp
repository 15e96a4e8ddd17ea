// The browser's window: the page's canvas. The page's style sizes the canvas (the whole
// portrait page); SDL follows it and the device pixel ratio, so the game draws one pixel
// per screen pixel (a phone with ratio 3 and a 360 x 640 page draws 1080 x 1920). Touch is
// the pointer: the first finger down is followed until it lifts, and other fingers are
// ignored; the mouse is the pointer on a desktop browser. The picture goes up through
// SDL's renderer, WebGL where the browser has it. (ParseWindowSize belongs to the
// desktop's command line and has no use here.)
#include <SDL.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/frame_presenter.h"
#include "engine/render/pixel_buffer.h"
#include "engine/window/window.h"

namespace pf {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FramePresenter> presenter;
  std::function<void(const InputEvent&)> sink;
  // The finger that is the pointer; none while no finger is down.
  std::optional<SDL_FingerID> finger;

  void Send(InputEventType type, Vec2 position, std::string key = {}) {
    if (!sink) return;
    InputEvent e;
    e.type = type;
    e.position = position;
    e.key = std::move(key);
    sink(e);
  }

  // Drawable size, in the pixels the game draws.
  void Size(int& w, int& h) const {
    w = h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  }

  // A finger's place (SDL gives fractions of the canvas) in drawable pixels.
  Vec2 FingerPosition(const SDL_TouchFingerEvent& f) const {
    int w = 0, h = 0;
    Size(w, h);
    return {std::round(f.x * static_cast<float>(w)), std::round(f.y * static_cast<float>(h))};
  }

  // A mouse position (page pixels) in drawable pixels.
  Vec2 MousePosition(int x, int y) const {
    int w = 0, h = 0, pageW = 0, pageH = 0;
    Size(w, h);
    SDL_GetWindowSize(window, &pageW, &pageH);
    const float sx = pageW > 0 ? static_cast<float>(w) / static_cast<float>(pageW) : 1.0f;
    const float sy = pageH > 0 ? static_cast<float>(h) / static_cast<float>(pageH) : 1.0f;
    return {std::round(static_cast<float>(x) * sx), std::round(static_cast<float>(y) * sy)};
  }
};

Window::Window(const WindowSettings& settings) : impl_(std::make_unique<Impl>()) {
  // Fingers are read as fingers; neither kind of event is to arrive twice as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("Window", Str("cannot start the canvas: ", SDL_GetError()));
    return;
  }
  // Resizable, so SDL takes the size the page's style gives the canvas and follows it.
  const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  impl_->window =
      SDL_CreateWindow(settings.title.c_str(), 0, 0, std::max(1, settings.width), std::max(1, settings.height), flags);
  if (!impl_->window) {
    Log::Error("Window", Str("cannot use the canvas: ", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!impl_->renderer) {
    Log::Info("Window", Str("no WebGL (", SDL_GetError(), "): drawing through the 2D canvas"));
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl_->renderer) {
    Log::Error("Window", Str("cannot draw on the canvas: ", SDL_GetError()));
    SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl_->renderer, &info);
  Log::Info("Window", Str("drawing through SDL's ", info.name ? info.name : "unknown", " renderer at ", width(), " x ",
                          height()));
  impl_->presenter = std::make_unique<FramePresenter>(impl_->renderer);
}

Window::~Window() {
  if (!impl_->window) return;
  impl_->presenter.reset();
  SDL_DestroyRenderer(impl_->renderer);
  SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::ok() const { return impl_->window != nullptr; }

void Window::SetInputSink(std::function<void(const InputEvent&)> sink) { impl_->sink = std::move(sink); }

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
          // Going into the background is the page's visibility, which the frame loop
          // follows itself: a hidden page runs no frames to read it here.
          default: break;
        }
        break;
      case SDL_FINGERDOWN:
        if (impl_->finger) break;  // a second finger is not a second pointer
        impl_->finger = e.tfinger.fingerId;
        impl_->Send(InputEventType::PointerDown, impl_->FingerPosition(e.tfinger));
        break;
      case SDL_FINGERMOTION:
        if (impl_->finger == e.tfinger.fingerId)
          impl_->Send(InputEventType::PointerMove, impl_->FingerPosition(e.tfinger));
        break;
      case SDL_FINGERUP:
        if (impl_->finger != e.tfinger.fingerId) break;
        impl_->finger.reset();
        impl_->Send(InputEventType::PointerUp, impl_->FingerPosition(e.tfinger));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          impl_->Send(InputEventType::PointerDown, impl_->MousePosition(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          impl_->Send(InputEventType::PointerUp, impl_->MousePosition(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          impl_->Send(InputEventType::PointerMove, impl_->MousePosition(e.motion.x, e.motion.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        if (!name || !*name) break;
        const bool down = e.type == SDL_KEYDOWN;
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
  if (impl_->presenter) impl_->presenter->Present(pixels, changed);
}

// The page is as large as the browser makes it; fullscreen is the browser's to give.
void Window::ToggleFullscreen() {}

bool Window::fullscreen() const { return false; }

std::optional<WindowRect> Window::placement() const { return std::nullopt; }

int Window::width() const {
  int w = 0, h = 0;
  impl_->Size(w, h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  impl_->Size(w, h);
  return h;
}

}  // namespace pf
