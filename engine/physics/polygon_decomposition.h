// Polygon decomposition: turns a polygon outline of any size and winding, convex or not,
// into the convex pieces of at most eight vertices that the physics engine accepts. The
// polygon collider uses it; the functions are pure geometry so they can be checked alone.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/vec2.h"

namespace pf {

/// Twice the signed area: positive for counter-clockwise outlines.
float SignedDoubleArea(std::span<const Vec2> outline);
/// True when the outline is convex (collinear runs allowed) in either winding.
bool IsConvexOutline(std::span<const Vec2> outline);
/// Splits a simple outline (no self-crossing) into triangles by ear clipping, appending
/// them counter-clockwise to `triangles`. Returns false, appending nothing, when the
/// outline crosses itself or has fewer than 3 points.
bool Triangulate(std::span<const Vec2> outline, std::vector<std::array<Vec2, 3>>& triangles);
/// The convex hull of `points`, counter-clockwise, with points closer than `weld` to a
/// kept one dropped. Writes at most `out.size()` points and returns how many it wrote
/// (a hull with more vertices than `out` holds keeps its first ones).
int ConvexHull(std::span<const Vec2> points, float weld, std::span<Vec2> out);

}  // namespace pf
