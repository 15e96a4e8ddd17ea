// Window: the desktop window (SDL2) that shows the render system's picture and turns the
// platform's events into InputEvents for the input system. Mouse and the first touch are
// one pointer (SDL reports the first finger as the mouse), keys are reported by name
// ("A", "Left", "Space", "Escape", "F11"), key repeats are dropped. Window matters that
// are not input (closing, resizing, focus, F11, the screenshot key) come back from
// PumpEvents for the frame loop to act on.
//
// One window per process; its constructor starts SDL's video and its destructor stops it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_event.h"
#include "engine/window/window_placement.h"

namespace pf {

class PixelBuffer;

/// How the window opens.
struct WindowSettings {
  /// Client size in pixels (portrait 9:16 by default; `--window WxH` changes it).
  int width = 540;
  int height = 960;
  std::string title;        ///< window caption (the application names itself)
  bool resizable = true;    ///< the player may resize it
  bool fullscreen = false;  ///< start in desktop fullscreen
  /// Ignore `width` and `height`: fit the window to the display (see window_placement.h),
  /// or open it at `remembered` when that still fits a display.
  bool fitToScreen = false;
  /// Where the player last left the window (client area, desktop pixels).
  std::optional<WindowRect> remembered;
};

/// Reads a window size written "WxH" (the `--window` option: "540x960", "720X1280").
/// False, leaving the outputs alone, unless both sides are whole numbers in 90..8192.
bool ParseWindowSize(std::string_view text, int& width, int& height);

/// What PumpEvents saw besides input.
struct WindowActions {
  bool closeRequested = false;       ///< the window's close button (or the platform) asked to quit
  bool escapePressed = false;        ///< Escape went down (also sent to the input sink)
  bool resized = false;              ///< the drawable size changed; read width()/height()
  bool exposed = false;              ///< the platform lost the window's picture: show it again
  bool screenshotRequested = false;  ///< the screenshot key (Space) went down
  bool focusLost = false;            ///< the window went to the background (or was minimised)
  bool focusGained = false;          ///< it came back
};

/// The game's window.
class Window {
 public:
  /// Opens the window. On failure (no display) ok() is false and the reason is logged.
  explicit Window(const WindowSettings& settings);
  /// Closes the window and stops the display.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// True when the window is open.
  bool ok() const;
  /// Where input goes; the app installs the input system's Push here.
  void SetInputSink(std::function<void(const InputEvent&)> sink);
  /// Handles every pending platform event; input goes to the sink as it is read.
  WindowActions PumpEvents();
  /// Shows `pixels` (stretched if its size differs from the window's) through the GPU, or
  /// SDL's software renderer without one. With `changed` false the last upload is shown
  /// again.
  void Present(const PixelBuffer& pixels, bool changed = true);
  /// Switches between the window and desktop fullscreen (F11 does this by itself).
  void ToggleFullscreen();
  /// True in fullscreen.
  bool fullscreen() const;
  /// The window's client area on the desktop now (to remember it); nothing in
  /// fullscreen or without a window.
  std::optional<WindowRect> placement() const;
  /// Drawable size in pixels.
  int width() const;
  int height() const;  ///< drawable rows

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pf
