// ScreenRect: an axis-aligned rectangle in window pixels (origin top-left, y down). The
// letter-boxed viewport, a camera's pixel rect and the clip rectangles of the draw list
// are all ScreenRects.
#pragma once

#include <algorithm>

#include "engine/core/vec2.h"

namespace pf {

/// A rectangle in pixels: `x`, `y` is its top-left corner, `w`, `h` its size (>= 0).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;

  /// Right edge (x + w).
  constexpr float right() const { return x + w; }
  /// Bottom edge (y + h).
  constexpr float bottom() const { return y + h; }
  /// Centre point.
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  /// True when it covers no pixel.
  constexpr bool Empty() const { return w <= 0 || h <= 0; }
  /// True when `p` lies inside (left and top edges included).
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr bool operator==(const ScreenRect&) const = default;

  /// The overlap of two rectangles (empty, with zero size, when they do not overlap).
  static ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const float r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, btm - t)};
  }
};

}  // namespace pf
