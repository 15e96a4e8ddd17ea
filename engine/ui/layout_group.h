// LayoutGroup: places an object's children in a row, a column or a grid, from the
// top-left corner of its rectangle, so a designer lists twelve level buttons or thirteen
// pages instead of positioning each one. With `fitContent` the object grows to hold its
// children along the layout's direction (a scroll view's content that must span its
// pages). Inactive children take no place.
#pragma once

#include <cstdint>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace pf {

/// The direction children are placed in.
enum class LayoutKind : std::uint8_t {
  Horizontal,  ///< left to right
  Vertical,    ///< top to bottom
  Grid,        ///< rows of `columns` cells, left to right, top to bottom
};

/// Arranges the children of its object every layout pass.
class LayoutGroup final : public Behaviour, public PointerTransparent {
 public:
  /// Row, column or grid.
  LayoutKind kind = LayoutKind::Horizontal;
  /// Space kept free inside the rectangle's edges, canvas units.
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  /// Gap between neighbours (x across, y down), canvas units.
  Vec2 spacing{0, 0};
  /// Size of every child in a grid, and in rows and columns with `controlChildSize`.
  Vec2 cellSize{100, 100};
  /// Columns of a grid; 0 = as many as fit the width.
  int columns = 0;
  /// Rows and columns: every child is given `cellSize`.
  bool controlChildSize = false;
  /// Resize the object along the layout direction (rows: width; columns and grids: height)
  /// to fit its children and padding.
  bool fitContent = false;

  /// Places the children in `rect` (the object's own, as just laid out). Returns true when
  /// it changed the object's own size (the caller lays it out again).
  bool Arrange(const UiRect& rect);
};

}  // namespace pf
