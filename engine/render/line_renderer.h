// LineRenderer: a thick line through a list of points (a laser beam, a rope, a drawn
// guide), in world space or in its object's local space, optionally closed into a loop.
// Width and colour run from the first point to the last.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/renderer.h"

namespace pf {

/// The line component.
class LineRenderer final : public Renderer {
 public:
  /// The points, in world units (useWorldSpace) or in the object's local space.
  std::vector<Vec2> positions;
  float startWidth = 0.1f;  ///< width at the first point, in the points' units
  float endWidth = 0.1f;    ///< width at the last point
  /// Colour at the first and the last point; the colour between follows the straight
  /// line from the first point to the last.
  Color startColor = Color::White();
  Color endColor = Color::White();
  /// Points are world positions (true) or local to the object (false).
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;
  /// Round ends instead of square-cut ones.
  bool roundCaps = false;

  /// Number of points.
  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows (with points at the origin) or shrinks the point list.
  void SetPositionCount(int count);
  /// Sets point `index`; an index outside the list is logged and ignored.
  void SetPosition(int index, Vec2 position);
  /// Point `index`, or the origin (logged) outside the list.
  Vec2 GetPosition(int index) const;
  /// Replaces every point.
  void SetPositions(const std::vector<Vec2>& points) { positions = points; }

  /// Adds the line command.
  void Draw(DrawList& list, const RenderContext& context) override;
};

}  // namespace pf
