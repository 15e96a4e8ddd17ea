// NavGrid2D: paths go around obstacles with a clear line along every leg, straight where
// nothing is in the way; what cannot be reached is refused with an empty path.
#include "engine/nav/nav_grid_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pf {
namespace {

// A 10 × 10 area from (0, 0), cells of 0.1.
NavGrid2D OpenGrid() {
  NavGrid2D grid;
  grid.Reset({0, 0}, {10, 10}, 0.1f);
  return grid;
}

std::vector<Vec2> Rect(Vec2 min, Vec2 max) { return {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}; }

float Length(Vec2 from, const std::vector<Vec2>& path) {
  float total = 0;
  for (Vec2 corner : path) total += Vec2::Distance(from, corner), from = corner;
  return total;
}

TEST(NavGrid2DTest, AClearLineIsOneLegToTheDestination) {
  NavGrid2D grid = OpenGrid();
  std::vector<Vec2> path;
  ASSERT_TRUE(grid.FindPath({1, 1}, {8.3f, 6.7f}, path));
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0].x, 8.3f);
  EXPECT_EQ(path[0].y, 6.7f);
}

TEST(NavGrid2DTest, APathGoesAroundAWallWithEveryLegInTheClear) {
  NavGrid2D grid = OpenGrid();
  // A wall from the floor up to y = 7 between the two points: the way is over its top.
  const std::vector<Vec2> wall = Rect({4.8f, 0}, {5.2f, 7});
  grid.BlockPolygon(wall, 0.2f);
  const Vec2 from{2, 2};
  const Vec2 to{8, 2};
  std::vector<Vec2> path;
  ASSERT_TRUE(grid.FindPath(from, to, path));
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.back().x, to.x);
  EXPECT_EQ(path.back().y, to.y);
  Vec2 at = from;
  for (Vec2 corner : path) {
    EXPECT_TRUE(grid.HasLineOfSight(at, corner)) << at.x << "," << at.y << " → " << corner.x << "," << corner.y;
    at = corner;
  }
  // Over the top (7 + clearance) and down again, pulled tight: close to the shortest way
  // round (two straight legs by the wall's top corners), far from a cell-by-cell walk.
  const float shortest = Vec2::Distance(from, {4.8f, 7.2f}) + 0.4f + Vec2::Distance({5.2f, 7.2f}, to);
  EXPECT_GT(Length(from, path), shortest - 0.05f);
  EXPECT_LT(Length(from, path), shortest + 0.6f);
  EXPECT_LE(path.size(), 4u);
}

TEST(NavGrid2DTest, UnreachableDestinationsAreRefusedWithAnEmptyPath) {
  NavGrid2D grid = OpenGrid();
  grid.BlockPolygon(Rect({6, 6}, {7, 7}), 0);
  // A closed box whose inside stays free: cut off from the rest.
  const std::vector<Vec2> ring[] = {Rect({1, 6}, {4, 6.2f}), Rect({1, 8.8f}, {4, 9}), Rect({1, 6}, {1.2f, 9}),
                                    Rect({3.8f, 6}, {4, 9})};
  for (const auto& side : ring) grid.BlockPolygon(side, 0);
  struct Case {
    const char* name;
    Vec2 to;
  };
  const Case cases[] = {
      {"outside the area", {11, 5}},      {"left of the area", {-0.01f, 5}},    {"inside an obstacle", {6.5f, 6.5f}},
      {"in a closed room", {2.5f, 7.5f}}, {"not a number", {std::nanf(""), 1}},
  };
  for (const Case& c : cases) {
    std::vector<Vec2> path = {{9, 9}};
    EXPECT_FALSE(grid.FindPath({1, 1}, c.to, path)) << c.name;
    EXPECT_TRUE(path.empty()) << c.name;
  }
}

TEST(NavGrid2DTest, AStartPressedIntoAWallLeavesFromTheNearestFreeCell) {
  NavGrid2D grid = OpenGrid();
  grid.BlockPolygon(Rect({4, 0}, {6, 10}), 0);  // the area's middle is one solid wall
  std::vector<Vec2> path;
  // 0.15 into the wall's left face: out to the left, and on to a point on that side.
  ASSERT_TRUE(grid.FindPath({4.15f, 5}, {1, 5}, path));
  ASSERT_GE(path.size(), 2u);
  EXPECT_LT(path.front().x, 4.0f);
  EXPECT_TRUE(grid.IsWalkable(path.front()));
  // Deep inside there is nothing near to leave from.
  EXPECT_FALSE(grid.FindPath({5, 5}, {1, 5}, path));
}

TEST(NavGrid2DTest, ADestinationPressedIntoAWallIsReachedFromTheNearestFreeCell) {
  NavGrid2D grid = OpenGrid();
  grid.BlockPolygon(Rect({4, 0}, {6, 10}), 0.2f);  // a wall with a clearance, as bees use
  const Vec2 from{1, 5};
  const Vec2 to{3.9f, 5.5f};  // standing at the wall's left face, inside its clearance
  ASSERT_FALSE(grid.IsWalkable(to));
  std::vector<Vec2> path;
  ASSERT_TRUE(grid.FindPath(from, to, path));
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.back().x, to.x);
  EXPECT_EQ(path.back().y, to.y);
  const Vec2 lastFree = path[path.size() - 2];
  EXPECT_TRUE(grid.IsWalkable(lastFree));
  EXPECT_LT(Vec2::Distance(lastFree, to), 0.5f) << "the last leg is a short step out of the clear";
}

TEST(NavGrid2DTest, ObstaclesGrowByTheClearanceOnly) {
  NavGrid2D grid = OpenGrid();
  grid.BlockPolygon(Rect({4, 4}, {6, 6}), 0.3f);
  EXPECT_FALSE(grid.IsWalkable({5, 5}));
  EXPECT_FALSE(grid.IsWalkable({6.25f, 5}));
  EXPECT_FALSE(grid.IsWalkable({3.75f, 5}));
  EXPECT_TRUE(grid.IsWalkable({6.45f, 5}));
  EXPECT_TRUE(grid.IsWalkable({5, 3.55f}));
  // A concave outline blocks its own shape, not its hull: the notch of an L stays free.
  NavGrid2D l = OpenGrid();
  l.BlockPolygon(std::vector<Vec2>{{1, 1}, {5, 1}, {5, 2}, {2, 2}, {2, 5}, {1, 5}}, 0);
  EXPECT_FALSE(l.IsWalkable({1.5f, 4}));
  EXPECT_FALSE(l.IsWalkable({4, 1.5f}));
  EXPECT_TRUE(l.IsWalkable({3.5f, 3.5f}));
}

}  // namespace
}  // namespace pf
