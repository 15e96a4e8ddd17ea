// Text: a label on the canvas (captions, counters, button titles), drawn with
// the renderer's text command at the canvas's scale, aligned inside the object's
// rectangle and wrapped to its width when asked.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace pf {

/// Where the text sits in its rectangle.
enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// A text label.
class Text : public Graphic {
 public:
  /// UTF-8 text; "\n" starts a new line.
  std::string text;
  /// Line height, canvas units.
  float fontSize = 32;
  /// Where the text sits in the rectangle.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Draws with the bold face.
  bool bold = false;
  /// Wrap lines at the rectangle's width (otherwise one line per "\n").
  bool wrap = false;

  /// Labels let the pointer through unless asked otherwise.
  Text() { raycastTarget = false; }
  void Draw(const UiDrawContext& context, const UiRect& rect) override;
};

}  // namespace pf
