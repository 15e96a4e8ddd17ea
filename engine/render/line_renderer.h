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
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  /// Colour at the first and the last point; the colour between follows the straight
  /// line from the first point to the last.
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;
  /// Round ends instead of square-cut ones.
  bool roundCaps = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows (with points at the origin) or shrinks the point list.
  void SetPositionCount(int count);
  /// Sets point `index`; an index outside the list is logged and ignored.
  void SetPosition(int index, Vec2 position);
  /// Point `index`, or the origin (logged) outside the list.
  Vec2 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec2>& points) { positions = points; }

  void Draw(DrawList& list, const RenderContext& context) override;
};

}  // namespace pf
