#include "engine/nav/nav_grid_2d.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pf {
namespace {

constexpr float kDiagonal = 1.41421356f;
// How far (in cells) a start pressed into a wall looks for a free cell to leave from.
constexpr int kEscapeCells = 4;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = ab.LengthSquared();
  float t = lengthSquared > 0 ? Vec2::Dot(p - a, ab) / lengthSquared : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return Vec2::Distance(p, a + ab * t);
}

bool InsidePolygon(Vec2 p, std::span<const Vec2> points) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i];
    const Vec2 b = points[j];
    // Counts the edges crossed by a ray to the right; an odd count means inside. The first test
    // skips horizontal edges, so the division never meets zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Octile distance in cells: the exact cost of an unobstructed 8-connected walk.
float Heuristic(int ax, int ay, int bx, int by) {
  const float dx = static_cast<float>(std::abs(ax - bx));
  const float dy = static_cast<float>(std::abs(ay - by));
  // 5 columns and 2 rows apart gives 5 + 0.414 * 2 = 5.83: two diagonal steps and three straight
  // ones.
  return std::max(dx, dy) + (kDiagonal - 1) * std::min(dx, dy);
}

}  // namespace

void NavGrid2D::Reset(Vec2 min, Vec2 max, float cellSize) {
  cell_ = std::max(cellSize, 0.01f);
  min_ = min;
  // Rounded up to cover the far edge: 1.2 wide with 0.5 cells gives 3 columns. An inverted
  // rectangle gives none.
  width_ = std::max(0, static_cast<int>(std::ceil((max.x - min.x) / cell_)));
  height_ = std::max(0, static_cast<int>(std::ceil((max.y - min.y) / cell_)));
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  blocked_.assign(count, 0);
  cost_.assign(count, 0);
  parent_.assign(count, -1);
  stamp_.assign(count, 0);
  closedStamp_.assign(count, 0);
  open_.clear();
  open_.reserve(count * 2);
  cells_.clear();
  cells_.reserve(count);
  query_ = 0;
}

void NavGrid2D::BlockPolygon(std::span<const Vec2> points, float inflate) {
  if (points.size() < 2 || width_ == 0) return;
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor((minX - inflate - min_.x) / cell_)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((maxX + inflate - min_.x) / cell_)));
  const int y0 = std::max(0, static_cast<int>(std::floor((minY - inflate - min_.y) / cell_)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::floor((maxY + inflate - min_.y) / cell_)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 c = CellCentre(x, y);
      bool hit = points.size() >= 3 && InsidePolygon(c, points);
      for (std::size_t i = 0; !hit && i < points.size(); ++i)
        hit = DistanceToSegment(c, points[i], points[(i + 1) % points.size()]) <= inflate;
      if (hit) blocked_[Cell(x, y)] = 1;
    }
  }
}

void NavGrid2D::SetBlocked(Vec2 point, bool blocked) {
  const int cell = CellIndex(point);
  if (cell >= 0) blocked_[static_cast<std::size_t>(cell)] = blocked ? 1 : 0;
}

Vec2 NavGrid2D::CellCentre(int x, int y) const {
  return {min_.x + (static_cast<float>(x) + 0.5f) * cell_, min_.y + (static_cast<float>(y) + 0.5f) * cell_};
}

int NavGrid2D::CellIndex(Vec2 point) const {
  // NaN would slip through the range test below. That test works on floats because converting an
  // out-of-range float to int is undefined.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return -1;
  const float fx = std::floor((point.x - min_.x) / cell_);
  const float fy = std::floor((point.y - min_.y) / cell_);
  if (fx < 0 || fy < 0 || fx >= static_cast<float>(width_) || fy >= static_cast<float>(height_)) return -1;
  // Row by row: in a grid 10 wide with 0.5 cells from (0, 0), the point (1.2, 0.7) is column 2,
  // row 1, index 12.
  return static_cast<int>(fy) * width_ + static_cast<int>(fx);
}

bool NavGrid2D::Free(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_ && blocked_[Cell(x, y)] == 0;
}

bool NavGrid2D::IsWalkable(Vec2 point) const {
  const int cell = CellIndex(point);
  return cell >= 0 && blocked_[static_cast<std::size_t>(cell)] == 0;
}

bool NavGrid2D::HasLineOfSight(Vec2 a, Vec2 b) const {
  // Samples at a quarter cell: fine enough that a segment cannot slip through the
  // corner shared by two blocked cells.
  const float length = Vec2::Distance(a, b);
  // A length of 1 with 0.5 cells gives 8 intervals and 9 samples, both ends included. At least one
  // interval keeps the division below valid when a equals b.
  const int samples = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.25f))));
  for (int i = 0; i <= samples; ++i) {
    if (!IsWalkable(Vec2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(samples)))) return false;
  }
  return true;
}

int NavGrid2D::NearestFreeCell(int cell) const {
  const int cx = cell % width_;
  const int cy = cell / width_;
  for (int ring = 1; ring <= kEscapeCells; ++ring) {
    int best = -1;
    int bestDistance = 0;
    for (int y = cy - ring; y <= cy + ring; ++y) {
      for (int x = cx - ring; x <= cx + ring; ++x) {
        if (std::max(std::abs(x - cx), std::abs(y - cy)) != ring || !Free(x, y)) continue;
        const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (best < 0 || d < bestDistance) best = y * width_ + x, bestDistance = d;
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

bool NavGrid2D::FindPath(Vec2 from, Vec2 to, std::vector<Vec2>& path) {
  path.clear();
  int goal = CellIndex(to);
  if (goal < 0) return false;
  // A destination pressed against a wall (a hero standing at it) sits in a cell the
  // clearance blocks: the route goes to the nearest free cell and on to it from there,
  // or a chaser could never reach someone who stands at a wall.
  const bool goalBlocked = blocked_[static_cast<std::size_t>(goal)] != 0;
  if (goalBlocked) {
    goal = NearestFreeCell(goal);
    if (goal < 0) return false;
  }
  int start = CellIndex(from);
  if (start < 0) return false;
  if (blocked_[static_cast<std::size_t>(start)]) {
    start = NearestFreeCell(start);
    if (start < 0) return false;
  } else if (!goalBlocked && HasLineOfSight(from, to)) {
    path.push_back(to);
    return true;
  }

  if (++query_ == 0) {  // the stamps wrapped: clear them once every four billion queries
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    std::fill(closedStamp_.begin(), closedStamp_.end(), 0u);
    query_ = 1;
  }
  const int gx = goal % width_;
  const int gy = goal / width_;
  const auto later = [](const OpenEntry& a, const OpenEntry& b) { return a.f > b.f; };
  open_.clear();
  stamp_[static_cast<std::size_t>(start)] = query_;
  cost_[static_cast<std::size_t>(start)] = 0;
  parent_[static_cast<std::size_t>(start)] = -1;
  open_.push_back({Heuristic(start % width_, start / width_, gx, gy), start});

  bool found = false;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), later);
    const int cell = open_.back().cell;
    open_.pop_back();
    const std::size_t ci = static_cast<std::size_t>(cell);
    if (closedStamp_[ci] == query_) continue;
    closedStamp_[ci] = query_;
    if (cell == goal) {
      found = true;
      break;
    }
    const int x = cell % width_;
    const int y = cell / width_;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || !Free(x + dx, y + dy)) continue;
        // No cutting corners: a diagonal step needs both side cells free.
        if (dx != 0 && dy != 0 && (!Free(x + dx, y) || !Free(x, y + dy))) continue;
        const int next = (y + dy) * width_ + (x + dx);
        const std::size_t ni = static_cast<std::size_t>(next);
        if (closedStamp_[ni] == query_) continue;
        const float cost = cost_[ci] + ((dx != 0 && dy != 0) ? kDiagonal : 1.0f);
        if (stamp_[ni] == query_ && cost >= cost_[ni]) continue;
        stamp_[ni] = query_;
        cost_[ni] = cost;
        parent_[ni] = cell;
        open_.push_back({cost + Heuristic(x + dx, y + dy, gx, gy), next});
        std::push_heap(open_.begin(), open_.end(), later);
      }
    }
  }
  if (!found) return false;

  cells_.clear();
  for (int cell = goal; cell != -1; cell = parent_[static_cast<std::size_t>(cell)]) cells_.push_back(cell);
  // cells_ runs goal → start; the corners run start → goal, ending on `to` itself (by way
  // of the free goal cell's centre when `to` itself is in a blocked one).
  for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
    if (*it == goal && !goalBlocked) break;
    path.push_back(CellCentre(*it % width_, *it / width_));
  }
  path.push_back(to);
  Smooth(from, path);
  return true;
}

void NavGrid2D::Smooth(Vec2 from, std::vector<Vec2>& path) const {
  // Greedy string pulling: from the last kept point, skip ahead while the next corner is
  // still in sight. Linear in the corners, so a chase can query every frame.
  std::size_t kept = 0;
  Vec2 anchor = from;
  std::size_t i = 0;
  while (i < path.size()) {
    // Taken without a sight test, so every round makes progress, even when anchor lies in a
    // blocked cell and sees nothing.
    std::size_t farthest = i;
    while (farthest + 1 < path.size() && HasLineOfSight(anchor, path[farthest + 1])) ++farthest;
    // Compacting in place works because kept never exceeds farthest. With corners A B C D, if from
    // sees B but not C, and B sees D, the result is B, D.
    path[kept++] = path[farthest];
    anchor = path[farthest];
    i = farthest + 1;
  }
  path.resize(kept);
}

}  // namespace pf
