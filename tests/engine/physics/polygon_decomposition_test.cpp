/*
 * Checks triangulation and convex hulls on outlines whose areas are easy to work out by hand.
 * Triangles are judged by their winding and total area, not their corners, so a different cut of
 * the same outline still passes.
 */
#include "engine/physics/polygon_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pf {
namespace {

float TrianglesArea(const std::vector<std::array<Vec2, 3>>& triangles) {
  float area = 0;
  for (const auto& t : triangles) {
    // SignedDoubleArea is twice the area and negative for clockwise corners; a flipped triangle
    // would subtract from the sum and could hide an overlap.
    const float a = SignedDoubleArea(t) / 2;
    EXPECT_GT(a, 0) << "every piece is counter-clockwise";
    area += a;
  }
  return area;
}

TEST(PhysicsPolygonDecompositionTest, TrianglesCoverExactlyTheOutlineInEitherWinding) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float area;
  };
  // The L is a 2 × 2 square less a 1 × 1 corner, so 3; the comb is a 5 × 1 bar plus three 1 × 1
  // teeth, so 8.
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"L clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 3},
      {"comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 8},
      {"with a collinear corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::array<Vec2, 3>> triangles;
    ASSERT_TRUE(Triangulate(c.outline, triangles));
    EXPECT_NEAR(TrianglesArea(triangles), c.area, 1e-5f);
    EXPECT_NEAR(std::fabs(SignedDoubleArea(c.outline)) / 2, c.area, 1e-5f);
  }
}

TEST(PhysicsPolygonDecompositionTest, ASelfCrossingOutlineIsRefused) {
  // The first and third edges cross at (0.5, 0.5).
  const std::vector<Vec2> bowtie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  std::vector<std::array<Vec2, 3>> triangles;
  EXPECT_FALSE(Triangulate(bowtie, triangles));
  EXPECT_TRUE(triangles.empty());
}

TEST(PhysicsPolygonDecompositionTest, TheHullIsCounterClockwiseWithoutInnerOrNearbyPoints) {
  // (1, 1) is inside, (1, 0) lies on an edge and (0.001, 0) is within 0.005 of a corner, which
  // leaves four.
  const std::vector<Vec2> points{{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {0.001f, 0}, {1, 0}};
  std::array<Vec2, 8> hull;
  const int n = ConvexHull(points, 0.005f, hull);
  ASSERT_EQ(n, 4);
  EXPECT_GT(SignedDoubleArea(std::span<const Vec2>(hull.data(), 4)), 0);
  EXPECT_NEAR(SignedDoubleArea(std::span<const Vec2>(hull.data(), 4)) / 2, 4, 1e-5f);
  EXPECT_TRUE(IsConvexOutline(std::span<const Vec2>(hull.data(), 4)));
  const std::vector<Vec2> line{{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(ConvexHull(line, 0.005f, hull), 0);
}

}  // namespace
}  // namespace pf
