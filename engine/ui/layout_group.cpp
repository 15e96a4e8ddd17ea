/*
 * Lays children out by writing their RectTransform fields, which take effect when the children are
 * next laid out. One loop walks the active children in sibling order with a running corner, and
 * its totals then give the size for fitContent. After a true result the rectangle passed in is out
 * of date.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"

namespace pf {

PF_REGISTER_ENUM(LayoutKind) {
  return pf::DescribeEnum<LayoutKind>("LayoutKind")
      .Value("Horizontal", LayoutKind::Horizontal)
      .Value("Vertical", LayoutKind::Vertical)
      .Value("Grid", LayoutKind::Grid);
}

PF_REGISTER_COMPONENT(LayoutGroup) {
  return pf::Describe<LayoutGroup>("LayoutGroup")
      .Field("kind", &LayoutGroup::kind)
      .Field("paddingLeft", &LayoutGroup::paddingLeft)
      .Field("paddingRight", &LayoutGroup::paddingRight)
      .Field("paddingTop", &LayoutGroup::paddingTop)
      .Field("paddingBottom", &LayoutGroup::paddingBottom)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("cellSize", &LayoutGroup::cellSize)
      .Field("columns", &LayoutGroup::columns)
      .Field("controlChildSize", &LayoutGroup::controlChildSize)
      .Field("fitContent", &LayoutGroup::fitContent);
}

bool LayoutGroup::Arrange(const UiRect& rect) {
  const bool grid = kind == LayoutKind::Grid;
  int cols = columns;
  if (grid && cols <= 0) {
    // The extra gap makes each column cost one cell plus one gap: 320 free units, cells of 100 and
    // gaps of 10 give 330 / 110 = 3 columns.
    const float room = rect.w - paddingLeft - paddingRight + spacing.x;
    cols = std::max(1, static_cast<int>(std::floor(room / std::max(1e-3f, cellSize.x + spacing.x))));
  }

  float x = 0, y = 0;  // the next child's top-left corner, from the padded top-left
  float rowHeight = 0;
  int index = 0;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    // With both anchors on the parent's top-left corner, sizeDelta is the child's whole size and
    // positions count from that corner.
    rt->anchorMin = rt->anchorMax = {0, 1};
    if (grid || controlChildSize) rt->sizeDelta = cellSize;
    const Vec2 size = rt->sizeDelta;
    if (grid) {
      x = static_cast<float>(index % cols) * (cellSize.x + spacing.x);
      const int row = index / cols;
      y = static_cast<float>(row) * (cellSize.y + spacing.y);
    }
    // Converts the corner to the pivot, with y negated because it grows upwards: a 100 by 50 child
    // with a centred pivot at the first place, without padding, gets (50, -25).
    rt->anchoredPosition = {paddingLeft + x + rt->pivot.x * size.x, -(paddingTop + y) - (1 - rt->pivot.y) * size.y};
    if (kind == LayoutKind::Horizontal) x += size.x + spacing.x;
    if (kind == LayoutKind::Vertical) y += size.y + spacing.y;
    rowHeight = std::max(rowHeight, size.y);
    ++index;
  }
  if (!fitContent) return false;

  RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (!own) return false;
  const int axis = kind == LayoutKind::Horizontal ? 0 : 1;
  float extent = 0;
  if (kind == LayoutKind::Horizontal) {
    // The loop adds a gap after the last child as well, so one is taken off: three 100-unit
    // children with gaps of 10 give 330 - 10 = 320.
    extent = paddingLeft + paddingRight + std::max(0.0f, x - (index > 0 ? spacing.x : 0));
  } else if (kind == LayoutKind::Vertical) {
    extent = paddingTop + paddingBottom + std::max(0.0f, y - (index > 0 ? spacing.y : 0));
  } else {
    // Rounds up: 7 children in 3 columns take 3 rows.
    const int rows = (index + cols - 1) / cols;
    extent = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
             static_cast<float>(std::max(0, rows - 1)) * spacing.y;
  }
  const float current = axis == 0 ? rect.w : rect.h;
  if (current == extent) return false;
  own->SetSizeWithCurrentAnchors(axis, extent);
  return true;
}

}  // namespace pf
