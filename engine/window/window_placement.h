// Window placement: where the first window opens and how its place is remembered. A
// phone game wants a tall window, but a fixed 540 x 960 does not fit a laptop screen, and
// a window whose title bar is off screen cannot be moved. So the window is fitted to the
// display's usable area (without panels and docks): portrait 9:16, at most 85 % of the
// usable height, centred, its title bar on screen. The size and position the player last
// left it at are kept in a small file and used again while they still fit a display.
#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace pf {

/// A rectangle in the desktop's coordinates (pixels, y down): a window's client area or a
/// display's usable area.
struct WindowRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const WindowRect&) const = default;
};

/// Room kept above a window's client area for its title bar.
inline constexpr int kTitleBarAllowance = 40;

/// The first window on a display with this usable area: 9:16, at most `heightShare` of the
/// usable height (and no taller than what leaves the title bar on screen), centred.
WindowRect FitFirstWindow(const WindowRect& usable, float heightShare = 0.85f);

/// True when `window` lies inside one of the usable areas with room for its title bar
/// above it, so a remembered place is still a good one (the display may have gone or
/// shrunk since).
bool PlacementFits(const WindowRect& window, std::span<const WindowRect> usableAreas);

/// The place remembered in `file`; nothing when there is none or it cannot be read.
std::optional<WindowRect> ReadWindowPlacement(const std::filesystem::path& file);
/// Remembers `window` in `file` (written whole, then renamed over the old one). False,
/// logged, when it cannot be written.
bool WriteWindowPlacement(const std::filesystem::path& file, const WindowRect& window);

}  // namespace pf
