// PathBuilder: flattens shapes (rectangles, round rectangles, ellipses, capsules,
// polygons, thick lines) into closed polygon contours, in the shape's local coordinates,
// ready to be mapped into pixels and filled by the Rasterizer. Curves are cut finely
// enough for the tolerance the caller sets (half a pixel or so, in local units), so a
// small dot stays cheap and a big sun stays round.
//
// Generated contours all turn the same way, so pieces of one stroke merge when filled.
// Buffers are reused; the render system keeps two builders for the whole run.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"

namespace pf {

/// A set of closed contours under construction.
class PathBuilder {
 public:
  /// Forgets every contour.
  void Clear();
  /// Largest allowed distance between a curve and its polygon, in local units (> 0).
  void SetTolerance(float localUnits);

  /// An axis-aligned rectangle (nothing when it has no area).
  void AddRect(Vec2 min, Vec2 max);
  /// Corner radius clamped to half the shorter side; 0 gives a plain rectangle.
  void AddRoundedRect(Vec2 min, Vec2 max, float radius);
  /// An ellipse, cut finely enough for the tolerance.
  void AddEllipse(Vec2 center, Vec2 radii);
  /// A stadium: the segment a-b thickened by `radius`, with round ends.
  void AddCapsule(Vec2 a, Vec2 b, float radius);
  /// A polygon as given (its direction decides how it merges under the non-zero rule).
  void AddPolygon(std::span<const Vec2> points);
  /// A polygon turned counter-clockwise if it was not.
  void AddPolygonNormalized(std::span<const Vec2> points);
  /// A thick polyline: width runs linearly from `startWidth` to `endWidth` along the
  /// points; joins are round (bevelled where the turn is slight).
  void AddStroke(std::span<const Vec2> points, bool closed, float startWidth, float endWidth, LineCap cap);
  /// Outlines every contour of `shape` with a stroke `width` wide (centred on the edge).
  void AddOutlineOf(const PathBuilder& shape, float width);
  /// The band `width` wide centred on a convex closed contour, as two offset rings
  /// (mitred corners).
  void AddRing(std::span<const Vec2> points, float width);

  /// Maps every point through `m`.
  void Transform(const Affine2& m);
  /// Cuts every contour to the box [min, max] (local units); contours outside vanish.
  void ClipToBox(Vec2 min, Vec2 max);

  /// Every contour's points, back to back.
  std::span<const Vec2> points() const { return points_; }
  /// One past the last point of each contour.
  std::span<const std::uint32_t> ends() const { return ends_; }
  /// True when there is no contour.
  bool Empty() const { return ends_.empty(); }
  /// The points, for mappings that are not affine (sliced sprites).
  std::vector<Vec2>& mutablePoints() { return points_; }

  /// Segments a full circle of `radius` needs at this tolerance (8..256).
  int CircleSegments(float radius) const;

 private:
  void EndContour();
  void ArcPoints(Vec2 center, Vec2 radii, float startRadians, float sweepRadians, int segments);
  void AddContourNormalized(const Vec2* points, std::size_t count);

  std::vector<Vec2> points_;
  std::vector<std::uint32_t> ends_;
  std::vector<Vec2> scratch_;
  std::vector<Vec2> clipA_, clipB_;
  std::vector<std::uint32_t> endsScratch_;
  std::uint32_t contourStart_ = 0;
  float tolerance_ = 0.25f;
};

/// Twice the signed area of a polygon (positive when counter-clockwise with y up).
float SignedArea2(std::span<const Vec2> points);

}  // namespace pf
