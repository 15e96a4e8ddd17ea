/*
 * Checks the outlines PathBuilder produces as plain points, without rasterizing them. Curves,
 * clipping and strokes all end up in points(), with one entry in ends() for each contour.
 */
#include "engine/render/path_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pf {
namespace {

TEST(RenderPathBuilderTest, CurvesStayWithinTheToleranceOfTheTrueCircle) {
  PathBuilder path;
  for (float tolerance : {0.5f, 0.05f}) {
    path.Clear();
    path.SetTolerance(tolerance);
    path.AddEllipse({0, 0}, {10, 10});
    const auto pts = path.points();
    ASSERT_GE(pts.size(), 8u);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      // A chord strays furthest from the circle at its midpoint, and the modulo includes the
      // closing edge from the last point to the first.
      const Vec2 mid = (pts[i] + pts[(i + 1) % pts.size()]) * 0.5f;
      EXPECT_LE(10 - mid.Length(), tolerance * 1.01f);
    }
  }
}

TEST(RenderPathBuilderTest, ClippingToABoxKeepsOnlyThePartInside) {
  PathBuilder path;
  const Vec2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  path.AddPolygon(tri);
  path.AddRect({20, 20}, {30, 30});  // wholly outside: vanishes
  path.ClipToBox({0, 0}, {5, 5});
  ASSERT_EQ(path.ends().size(), 1u);
  // SignedArea2 gives twice the area. The slanted side x + y = 10 just touches the box corner (5,
  // 5), so nothing is cut off.
  EXPECT_NEAR(SignedArea2(path.points()) * 0.5f, 25.0f, 1e-4f);  // the triangle covers the whole 5 x 5 box
}

TEST(RenderPathBuilderTest, AStrokeIsAsWideAsAskedAndTapersToItsEndWidth) {
  PathBuilder path;
  path.SetTolerance(0.01f);
  const Vec2 line[2] = {{0, 0}, {10, 0}};
  path.AddStroke(line, false, 2, 2, LineCap::Butt);
  float minY = 1e9f, maxY = -1e9f;
  for (Vec2 p : path.points()) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(maxY - minY, 2, 1e-4f);
  path.Clear();
  path.AddStroke(line, false, 2, 0, LineCap::Butt);
  for (Vec2 p : path.points()) {
    if (p.x > 9.99f) {
      EXPECT_NEAR(p.y, 0, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace pf
