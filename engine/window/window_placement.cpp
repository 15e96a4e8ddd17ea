/*
 * Works out where a window may stand and keeps that place in a small JSON file. Fitting and
 * checking are plain arithmetic on rectangles, with no call to SDL; both reserve the same title
 * bar allowance. Reading checks each field's type and range, but whether the place still suits a
 * display is left to PlacementFits.
 */
#include "engine/window/window_placement.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace pf {

// A usable area of 1920 x 1040 at 0,0 gives h = 884, w = 497, x = 711 and y = 78.
WindowRect FitFirstWindow(const WindowRect& usable, float heightShare) {
  const int room = std::max(1, usable.h - kTitleBarAllowance);
  int h = std::min(static_cast<int>(static_cast<float>(usable.h) * heightShare), room);
  int w = h * 9 / 16;
  // On a narrow area the width rules instead: 400 x 1000 first gives 478 x 850, then 400 x 711.
  if (w > usable.w) {
    w = usable.w;
    h = w * 16 / 9;
  }
  h = std::max(h, 1);
  w = std::max(w, 1);
  WindowRect window{usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
  // Moves a tall window down to clear its title bar, but not past the area's bottom: height 800
  // with a share of 1 gives h = 760, and y goes from 20 to 40.
  window.y = std::max(window.y, usable.y + std::min(kTitleBarAllowance, usable.h - h));
  return window;
}

bool PlacementFits(const WindowRect& window, std::span<const WindowRect> usableAreas) {
  if (window.w <= 0 || window.h <= 0) return false;
  // One area must hold the whole window, so one spanning two displays does not fit. Touching edges
  // is allowed.
  return std::any_of(usableAreas.begin(), usableAreas.end(), [&](const WindowRect& area) {
    return window.x >= area.x && window.y - kTitleBarAllowance >= area.y && window.x + window.w <= area.x + area.w &&
           window.y + window.h <= area.y + area.h;
  });
}

std::optional<WindowRect> ReadWindowPlacement(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Parsing with exceptions off turns bad text into a discarded value, which is not an object.
  const nlohmann::json doc = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  WindowRect window;
  for (auto [key, field] : {std::pair{"x", &window.x}, std::pair{"y", &window.y}, std::pair{"width", &window.w},
                            std::pair{"height", &window.h}}) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<std::int64_t>();
    // The bound makes the cast to int exact and keeps the sums in PlacementFits from overflowing.
    if (value < -100000 || value > 100000) return std::nullopt;
    *field = static_cast<int>(value);
  }
  return window;
}

bool WriteWindowPlacement(const std::filesystem::path& file, const WindowRect& window) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    // This scope closes the stream before the rename. If the folder could not be made, the open
    // fails and is reported here.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"x", window.x}, {"y", window.y}, {"width", window.w}, {"height", window.h}}.dump() << '\n';
    if (!out) {
      Log::Warning("Window", Str("cannot remember the window's place in ", file.string()));
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    Log::Warning("Window", Str("cannot remember the window's place in ", file.string(), ": ", ec.message()));
    return false;
  }
  return true;
}

}  // namespace pf
