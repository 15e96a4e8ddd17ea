// InputEvent: one raw input from the platform (the window's event pump, or a replay file),
// in window pixels. The input system turns these into pointer events for the canvas and
// the world, and key states for game code. Keeping the raw form tiny and plain is what
// lets recorded inputs replay exactly.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2.h"

namespace pf {

/// What happened.
enum class InputEventType : std::uint8_t {
  PointerDown,  ///< first touch or left mouse button went down at `position`
  PointerMove,  ///< the pointer moved (reported while down, and for hover)
  PointerUp,    ///< released at `position`
  KeyDown,      ///< `key` went down (auto-repeat is not reported)
  KeyUp,        ///< `key` was released
};

/// One input. `position` is in window pixels, origin top-left, y down.
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  Vec2 position;
  /// Key name for key events: "A", "D", "Left", "Right", "Escape", "Space", "F11", ...
  std::string key;
};

}  // namespace pf
