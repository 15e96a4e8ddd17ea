// TextRenderer: a line of text placed in the world (a floating "+100" over a prize box, a
// sign in a level). Interface text belongs to the canvas; this is for text that moves
// with the level and its camera.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/render/renderer.h"

namespace pf {

/// World-space text component.
class TextRenderer final : public Renderer {
 public:
  std::string text;  ///< UTF-8; empty draws nothing
  /// Font size (em height) in world units.
  float fontSize = 0.5f;
  Color color = Color::White();                  ///< glyph colour
  TextAlign align = TextAlign::Center;           ///< left, centre or right of the origin
  TextBaseline baseline = TextBaseline::Middle;  ///< top, middle or bottom at the origin
  bool bold = false;                             ///< the bold face
  /// Wraps at this width in world units; 0 = no wrapping.
  float wrapWidth = 0;

  /// Adds the text command.
  void Draw(DrawList& list, const RenderContext& context) override;
};

}  // namespace pf
