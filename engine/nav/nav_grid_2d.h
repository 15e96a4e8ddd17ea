// NavGrid2D: the walkable space of a navigation area as a grid of square cells, and the
// path query over it (8-connected A* without corner cutting, then the path pulled tight
// with line-of-sight checks so an agent flies straight wherever it can).
//
// It is plain data with no tie to the world: NavArea2D fills it from the level's
// colliders, tests fill it from polygons. Obstacles are inflated by the agent radius as
// they are marked, so a path through free cells keeps a body of that radius clear of them.
//
// Every buffer a query needs is sized when the grid is (re)built, so FindPath does not
// allocate once the output vector has grown to the longest path it has returned.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vec2.h"

namespace pf {

/// A grid of walkable and blocked cells over a rectangle, with a path query.
class NavGrid2D {
 public:
  /// An empty grid: every point is outside it and every query fails.
  NavGrid2D() = default;

  /// Covers the rectangle from `min` to `max` with square cells of `cellSize` world
  /// units (at least 0.01), all walkable. Drops what was marked before.
  void Reset(Vec2 min, Vec2 max, float cellSize);

  /// Blocks every cell whose centre lies inside the closed polygon `points` (any winding,
  /// convex or not) or within `inflate` units of its outline.
  void BlockPolygon(std::span<const Vec2> points, float inflate);
  /// Blocks or frees the one cell holding `point` (nothing when it lies outside).
  void SetBlocked(Vec2 point, bool blocked);

  /// The cell side, in world units.
  float cellSize() const { return cell_; }
  /// Number of cells across and up.
  int width() const { return width_; }
  int height() const { return height_; }
  /// Centre of cell (x, y), in world units.
  Vec2 CellCentre(int x, int y) const;
  /// True for a point inside the grid whose cell is free.
  bool IsWalkable(Vec2 point) const;
  /// True when the straight segment from `a` to `b` crosses free cells only.
  bool HasLineOfSight(Vec2 a, Vec2 b) const;

  /// Writes into `path` the corners from `from` to `to`, the last one being `to` itself
  /// and `from` left out. A start in a blocked cell (a body pressed against a wall) leaves
  /// from the nearest free cell within a few cells; a destination in one is reached from
  /// the free cell nearest to it. Returns false, and leaves `path` empty, when `to` is
  /// outside the grid or deep inside an obstacle, or no free route joins them.
  bool FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& path);

 private:
  struct OpenEntry {
    float f;
    int cell;
  };

  int CellIndex(Vec2 point) const;  // -1 outside
  bool Free(int x, int y) const;
  // Index of a cell known to be inside the grid, computed in size_t so it cannot overflow.
  std::size_t Cell(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  int NearestFreeCell(int cell) const;  // -1 when none close by
  void Smooth(Vec2 from, std::vector<Vec2>& path) const;

  Vec2 min_;
  float cell_ = 1;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> blocked_;
  // A* scratch, one slot per cell; a slot is valid only when its stamp is the query's.
  std::vector<float> cost_;
  std::vector<int> parent_;
  std::vector<std::uint32_t> stamp_;
  std::vector<std::uint32_t> closedStamp_;
  std::vector<OpenEntry> open_;
  std::vector<int> cells_;
  std::uint32_t query_ = 0;
};

}  // namespace pf
