// RunWindowLoop: the desktop frame loop. It runs the engine at 60 frames per second of
// real time (vertical sync off; the loop sleeps out the rest of each frame), shows every
// frame in the window, follows resizes, pauses the game while the window is in the
// background (Engine::SetPaused), saves a screenshot when the screenshot key is pressed,
// and stops when the window closes, Escape is pressed (if asked), the engine quits, or a
// frame or time budget runs out.
#pragma once

#include <filesystem>

namespace pf {

class Engine;
class RenderSystem;
class Window;

/// How the loop runs and when it stops.
struct WindowLoopSettings {
  double framesPerSecond = 60;
  /// Stop after this many frames / real seconds (negative: no limit).
  int frames = -1;
  double seconds = -1;
  /// Escape closes the game (the desktop build's way out).
  bool quitOnEscape = true;
  /// Folder for screenshots taken with the screenshot key (created when needed).
  std::filesystem::path screenshotDir = "screenshots";
  /// When set, the last frame shown is saved here as a PNG when the loop ends.
  std::filesystem::path screenshotOnExit;
};

/// Runs frames until a stop condition; returns the number of frames run. The engine must
/// not be headless (it then draws every frame) and `render` must be one of its systems.
int RunWindowLoop(Engine& engine, Window& window, RenderSystem& render, const WindowLoopSettings& settings);

}  // namespace pf
