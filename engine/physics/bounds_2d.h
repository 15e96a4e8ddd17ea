// Bounds2D: an axis-aligned box in world units, what a collider reports as its extent
// (the stomp and falling-rock probes are sized from it).
#pragma once

#include <algorithm>

#include "engine/core/vec2.h"

namespace pf {

/// An axis-aligned box given by its centre and full size. Plain value.
struct Bounds2D {
  /// Centre in world units.
  Vec2 center;
  /// Full width and height (0 or more).
  Vec2 size;

  /// Half the size.
  Vec2 extents() const { return size * 0.5f; }
  /// The lower-left and upper-right corners.
  Vec2 min() const { return center - extents(); }
  Vec2 max() const { return center + extents(); }
  /// True when `p` lies inside or on the border.
  bool Contains(Vec2 p) const {
    const Vec2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
  /// The box between two corners (`lo` no greater than `hi` on either axis).
  static Bounds2D FromMinMax(Vec2 lo, Vec2 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
  /// The smallest box holding both.
  static Bounds2D Union(const Bounds2D& a, const Bounds2D& b) {
    const Vec2 lo{std::min(a.min().x, b.min().x), std::min(a.min().y, b.min().y)};
    const Vec2 hi{std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y)};
    return FromMinMax(lo, hi);
  }
};

}  // namespace pf
