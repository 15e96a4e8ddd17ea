// FigureRenderer: draws an animated figure (a character, a prop, a creature) through its
// figure painter. It holds the pose as plain fields; the skeleton animation component on
// the same object copies its current animation, time, loop, flip and skin here every
// frame (the drawing side knows nothing of the animation runtime), and scene files may
// set a still pose directly.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/render/renderer.h"

namespace pf {

/// The figure component.
class FigureRenderer final : public Renderer {
 public:
  /// Painter name (one the game registered; see FigurePainterNames()).
  std::string figure;
  /// The pose: animation name, seconds into it, length of one pass (0 unknown), loop.
  std::string animation;
  float time = 0;      ///< seconds into the animation
  float duration = 0;  ///< one pass, seconds (0 unknown)
  bool loop = true;    ///< the animation repeats
  /// Mirrored to face -x (on top of the object's own scale).
  bool flip = false;
  std::string skin;  ///< skin name ("" = the figure's default look)
  /// Multiplies every colour of the figure.
  Color color = Color::White();

  /// Copies a pose in one call (what the skeleton component does each frame).
  void SetPose(std::string_view animationName, float seconds, float length, bool looping, bool flipped,
               std::string_view skinName);

  /// Paints the figure through its painter.
  void Draw(DrawList& list, const RenderContext& context) override;

 private:
  bool reported_ = false;
};

}  // namespace pf
