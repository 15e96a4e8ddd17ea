/*
 * Geometry helpers for polygon outlines: winding, convexity, ear-clipping triangulation and convex
 * hulls. Nearly all of it rests on the sign of Orient, so winding matters: Triangulate first turns
 * its ring counterclockwise, which its corner and inside tests need. ConvexHull welds close
 * points, then lets MonotoneChain sort and wrap the rest. No state is kept between calls.
 */
#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// Orientation of c relative to the directed line a -> b: > 0 left, < 0 right.
float Orient(Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - a); }

// Each segment must have its ends strictly on opposite sides of the other, so segments that only
// touch or lie on one line do not count as crossing.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Orient(c, d, a), d2 = Orient(c, d, b), d3 = Orient(a, b, c), d4 = Orient(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Needs a, b, c counterclockwise; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

}  // namespace

// Positive for counterclockwise outlines: a unit square gives 2, or -2 when reversed. An empty
// outline gives 0.
float SignedDoubleArea(std::span<const Vec2> outline) {
  float area = 0;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) area += Vec2::Cross(outline[i], outline[(i + 1) % n]);
  return area;
}

bool IsConvexOutline(std::span<const Vec2> outline) {
  const std::size_t n = outline.size();
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float o = Orient(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
    // Nearly straight corners have no say in the turning direction, so extra points along an edge
    // do not spoil convexity. If every corner is straight, sign stays 0 and the result is false.
    const int s = o > 1e-7f ? 1 : (o < -1e-7f ? -1 : 0);
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return sign != 0;
}

bool Triangulate(std::span<const Vec2> outline, std::vector<std::array<Vec2, 3>>& triangles) {
  const std::size_t n = outline.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a vertex
      if (SegmentsCross(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n])) return false;
    }
  std::vector<Vec2> ring(outline.begin(), outline.end());
  if (SignedDoubleArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  // Triangles the caller already had stay in place; failure cuts the list back to this length.
  const std::size_t first = triangles.size();
  // Each pass clips one ear; a full pass without one means the outline is degenerate.
  std::size_t guard = 0;
  while (ring.size() > 3) {
    bool clipped = false;
    const std::size_t m = ring.size();
    for (std::size_t i = 0; i < m; ++i) {
      const Vec2 a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
      const float o = Orient(a, b, c);
      if (o < 0) continue;  // reflex corner
      if (o == 0) {         // collinear corner: drop the middle point, it adds nothing
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        // The ring just shrank, so m and the neighbour indices are out of date; the scan starts
        // over.
        break;
      }
      bool empty = true;
      for (std::size_t k = 0; k < m && empty; ++k) {
        if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
        // A repeated point equal to an ear's corner would count as inside and block the ear.
        if (ring[k] == a || ring[k] == b || ring[k] == c) continue;
        if (InTriangle(ring[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      // Cutting b off leaves a valid smaller ring. A square loses corner 0 as triangle (3, 0, 1),
      // and the remaining ring 1, 2, 3 is added after the loop.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // Each successful pass removes one point, so a pass that finds no ear is what ends the loop in
    // failure.
    if (!clipped || ++guard > 4 * n) {
      triangles.resize(first);
      return false;
    }
  }
  if (Orient(ring[0], ring[1], ring[2]) > 0) triangles.push_back({ring[0], ring[1], ring[2]});
  return triangles.size() > first;
}

namespace {

// Andrew's monotone chain over `ps` (sorted in place), writing into `hull` (room for
// 2 * count points). Returns the number of hull points.
std::size_t MonotoneChain(Vec2* ps, std::size_t count, Vec2* hull) {
  // Needs at least one point, since count - 1 below would wrap at zero; ConvexHull passes three or
  // more.
  std::sort(ps, ps + count, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::size_t k = 0;
  for (std::size_t i = 0; i < count; ++i) {
    while (k >= 2 && Orient(hull[k - 2], hull[k - 1], ps[i]) <= 0) --k;
    hull[k++] = ps[i];
  }
  // Walks back along the upper side. The bound t keeps it from popping the finished lower chain.
  for (std::size_t i = count - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Orient(hull[k - 2], hull[k - 1], ps[i]) <= 0) --k;
    hull[k++] = ps[i];
  }
  // The walk ends on its starting point again, so that copy is left out: a square reaches k = 5
  // and returns 4.
  return k > 0 ? k - 1 : 0;
}

}  // namespace

int ConvexHull(std::span<const Vec2> points, float weld, std::span<Vec2> out) {
  // Shapes of colliders have at most eight corners, so the usual case stays on the stack.
  constexpr std::size_t kSmall = 16;
  std::array<Vec2, kSmall> smallPoints;
  std::array<Vec2, 2 * kSmall> smallHull;
  std::vector<Vec2> bigPoints, bigHull;
  Vec2* ps = smallPoints.data();
  Vec2* hull = smallHull.data();
  if (points.size() > kSmall) {
    bigPoints.resize(points.size());
    bigHull.resize(2 * points.size());
    ps = bigPoints.data();
    hull = bigHull.data();
  }
  std::size_t count = 0;
  for (Vec2 p : points) {
    bool unique = true;
    for (std::size_t j = 0; j < count; ++j)
      if ((p - ps[j]).LengthSquared() < weld * weld) {
        unique = false;
        break;
      }
    if (unique) ps[count++] = p;
  }
  if (count < 3) return 0;
  const std::size_t hullCount = MonotoneChain(ps, count, hull);
  if (hullCount < 3) return 0;
  // A hull larger than out is cut to its first corners, counterclockwise from the leftmost point.
  const std::size_t written = std::min(hullCount, out.size());
  std::copy_n(hull, written, out.begin());
  return static_cast<int>(written);
}

}  // namespace pf
