// FigurePainter: draws an animated character from what its animation is doing, not from
// stored frames: the current animation's name, the time into it, the facing and the
// skin. A walk name swings the legs, a die name crosses the eyes, a skin name picks the
// colours, so a player sees what each figure is doing.
//
// Painters are found by figure name in a process-wide table. The engine brings none: a
// game registers its own, each from its painter's source file while the program starts,
//   [[maybe_unused]] const bool kRegistered =
//       (pf::RegisterFigurePainter("robot", std::make_unique<RobotPainter>()), true);
// so every executable that links the painter can draw it. Painting is code, not state,
// so the table holds no game state.
//
// Who calls a painter: the FigureRenderer component (world figures) and the interface
// canvas (figures on screen). Neither this header nor the painters know the animation
// runtime; its skeleton component copies its pose into FigureRenderer's fields each
// frame.
//
// Figure space: y up, origin between the feet (or at the bottom centre), facing +x,
// roughly one world unit to a standing character's height. FigureCanvas wraps the draw list with a
// transform stack so painters read like a puppet's joints.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"

namespace pf {

/// The instant of an animation a painter draws.
struct FigurePose {
  /// Current animation ("" = the set-up pose: standing still).
  std::string_view animation;
  /// Seconds into it, and the length of one pass (0 when unknown).
  float time = 0;
  float duration = 0;
  bool loop = true;  ///< the animation repeats (time wraps over the duration)
  /// Facing -x instead of +x.
  bool flip = false;
  /// Skin name ("" = the figure's default look).
  std::string_view skin;
  /// Multiplies every colour (fades and flashes).
  Color tint = Color::White();
};

/// Draws into a draw list under a stack of local transforms. Every shape gets the same
/// sort key, in the order drawn.
class FigureCanvas {
 public:
  /// Draws into `list` with `key`, from figure space through `figureToSpace`, tinted.
  FigureCanvas(DrawList& list, const DrawKey& key, const Affine2& figureToSpace, Color tint);

  /// Enters a joint: moves the origin to `at`, turns by `degrees` and scales.
  void Push(Vec2 at, float degrees = 0, Vec2 scale = {1, 1});
  /// Leaves the innermost joint.
  void Pop();
  /// The current transform (figure space to the list's space).
  const Affine2& current() const { return stack_.back(); }

  /// Filled shapes with an optional outline (width 0 = none), in the current joint.
  void Circle(Vec2 center, float radius, Color fill, Color outline = Color::Clear(), float outlineWidth = 0);
  void Ellipse(Vec2 center, Vec2 radii, Color fill, Color outline = Color::Clear(), float outlineWidth = 0);
  void Rect(Vec2 min, Vec2 max, Color fill, Color outline = Color::Clear(), float outlineWidth = 0);
  void RoundRect(Vec2 min, Vec2 max, float radius, Color fill, Color outline = Color::Clear(), float outlineWidth = 0);
  void Polygon(std::span<const Vec2> points, Color fill, Color outline = Color::Clear(), float outlineWidth = 0);
  /// A filled shape with a vertical gradient from `top` to `bottom` over [min, max].
  void GradientRoundRect(Vec2 min, Vec2 max, float radius, Color top, Color bottom, Color outline = Color::Clear(),
                         float outlineWidth = 0);
  /// A round-ended bar from a to b, `radius` thick on each side, with an outline.
  void Limb(Vec2 a, Vec2 b, float radius, Color fill, Color outline = Color::Clear(), float outlineWidth = 0);
  /// A round-jointed thick line.
  void Line(std::span<const Vec2> points, float width, Color color, bool closed = false);
  /// A thick segment with round ends.
  void Segment(Vec2 a, Vec2 b, float width, Color color);
  /// A bold label centred at `at`.
  void Text(std::string_view text, Vec2 at, float size, Color color, bool bold = true);

 private:
  Color Tinted(Color c) const { return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a}; }
  Stroke Outline(Color c, float width) const;

  DrawList& list_;
  DrawKey key_;
  Color tint_;
  std::vector<Affine2> stack_;
};

/// Draws one kind of figure.
class FigurePainter {
 public:
  virtual ~FigurePainter() = default;
  /// Draws the figure at `pose` (the canvas already holds the figure's placement and
  /// facing).
  virtual void Paint(FigureCanvas& canvas, const FigurePose& pose) const = 0;
  /// Width and height of the figure in figure space, around the bottom centre.
  virtual Vec2 Extent() const { return {1, 1}; }
};

/// Adds or replaces the painter of a figure name (names are matched without case).
void RegisterFigurePainter(std::string_view name, std::unique_ptr<FigurePainter> painter);
/// The painter of a figure name, or null.
const FigurePainter* FindFigurePainter(std::string_view name);
/// Every registered figure name, sorted (for tools and tests).
std::vector<std::string> FigurePainterNames();

/// Draws a figure: finds its painter and paints it at `figureToSpace`, mirrored when the
/// pose is flipped. Returns false (and draws a magenta placeholder) for an unknown figure.
bool PaintFigure(DrawList& list, const DrawKey& key, const Affine2& figureToSpace, std::string_view figure,
                 const FigurePose& pose);

// --- Helpers the painters share ---

/// True when `name` contains `word`, ignoring case ("Robot_Walk" contains "walk").
bool NameHas(std::string_view name, std::string_view word);
/// A colour darkened (k < 1) or lightened (k > 1) by a factor, alpha kept.
Color Shade(Color c, float k);
/// The part of the animation done, 0..1 (time / duration; a loop wraps).
float Progress(const FigurePose& pose, float fallbackDuration);

}  // namespace pf
