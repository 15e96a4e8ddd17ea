/*
 * Flattens shapes into closed polygons: each Add method appends points to points_, then EndContour
 * records where the run stops in ends_ or throws it away. Strokes are many overlapping pieces
 * turned the same way, while the outline of a convex contour is two rings turned opposite ways.
 * AddStroke, AddRing and ClipToBox share scratch_ as working memory, so its contents do not
 * outlive a call. The tolerance must be set before curves are added, because segment counts are
 * fixed as the points are made.
 */
#include "engine/render/path_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pf {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Turns gentler than this get a bevel instead of a round join: the difference is below
// what a pixel shows, and a circle per vertex is what makes curves expensive to outline.
const float kBevelCos = std::cos(20.0f * kPi / 180.0f);

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
}  // namespace

// Sums the cross product of each edge's ends, with the modulo joining the last point to the first.
// The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
float SignedArea2(std::span<const Vec2> points) {
  float area = 0;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) area += Vec2::Cross(points[i], points[(i + 1) % n]);
  return area;
}

void PathBuilder::Clear() {
  points_.clear();
  ends_.clear();
  contourStart_ = 0;
}

// The floor keeps the tolerance above zero, so CircleSegments gets a usable angle step.
void PathBuilder::SetTolerance(float localUnits) { tolerance_ = std::max(localUnits, 1e-6f); }

int PathBuilder::CircleSegments(float radius) const {
  radius = std::fabs(radius);
  // Written as a negation so that a NaN radius also takes the minimum of 8.
  if (!(radius > tolerance_)) return 8;
  // A chord spanning twice this angle strays from the arc by exactly the tolerance, so a full
  // circle needs pi / step chords. Radius 10 at tolerance 0.25 gives acos(0.975), about 0.224, and
  // so 15 segments.
  const float step = std::acos(1.0f - tolerance_ / radius);
  const float n = std::ceil(kPi / std::max(step, 1e-4f));
  return static_cast<int>(std::clamp(n, 8.0f, 256.0f));
}

void PathBuilder::EndContour() {
  const auto end = static_cast<std::uint32_t>(points_.size());
  // Fewer than three points enclose nothing; they are rolled back so that points_ never holds
  // points that no entry of ends_ covers.
  if (end - contourStart_ >= 3) {
    ends_.push_back(end);
  } else {
    points_.resize(contourStart_);
  }
  contourStart_ = static_cast<std::uint32_t>(points_.size());
}

void PathBuilder::ArcPoints(Vec2 center, Vec2 radii, float start, float sweep, int segments) {
  // Both ends are included, giving segments + 1 points, so consecutive arcs are linked by the
  // straight edge between their end points.
  for (int i = 0; i <= segments; ++i) {
    const float a = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
    points_.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
  }
}

void PathBuilder::AddRect(Vec2 min, Vec2 max) {
  if (!(max.x > min.x && max.y > min.y)) return;
  points_.push_back({min.x, min.y});
  points_.push_back({max.x, min.y});
  points_.push_back({max.x, max.y});
  points_.push_back({min.x, max.y});
  EndContour();
}

void PathBuilder::AddRoundedRect(Vec2 min, Vec2 max, float radius) {
  if (!(max.x > min.x && max.y > min.y)) return;
  // A 10 by 4 box with radius 5 gets min(5, 5, 2) = 2, so opposite corners can meet but not
  // overlap.
  const float r = std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
  if (!(r > 0)) {
    AddRect(min, max);
    return;
  }
  const int n = std::max(2, CircleSegments(r) / 4);
  ArcPoints({max.x - r, min.y + r}, {r, r}, -kPi * 0.5f, kPi * 0.5f, n);
  ArcPoints({max.x - r, max.y - r}, {r, r}, 0.0f, kPi * 0.5f, n);
  ArcPoints({min.x + r, max.y - r}, {r, r}, kPi * 0.5f, kPi * 0.5f, n);
  ArcPoints({min.x + r, min.y + r}, {r, r}, kPi, kPi * 0.5f, n);
  EndContour();
}

void PathBuilder::AddEllipse(Vec2 center, Vec2 radii) {
  radii = {std::fabs(radii.x), std::fabs(radii.y)};
  if (!(radii.x > 0 && radii.y > 0)) return;
  const int n = CircleSegments(std::max(radii.x, radii.y));
  // Stops before the full turn: contours close by themselves, and a repeated first point would add
  // an edge without length.
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    points_.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
  }
  EndContour();
}

void PathBuilder::AddCapsule(Vec2 a, Vec2 b, float radius) {
  radius = std::fabs(radius);
  if (!(radius > 0)) return;
  const Vec2 d = b - a;
  if (d.Length() < 1e-6f) {
    AddEllipse(a, {radius, radius});
    return;
  }
  // Each cap sweeps half a turn, starting a quarter turn before the direction it faces. The edges
  // from one cap's end to the other's start form the straight sides.
  const float theta = std::atan2(d.y, d.x);
  const int n = std::max(4, CircleSegments(radius) / 2);
  ArcPoints(b, {radius, radius}, theta - kPi * 0.5f, kPi, n);
  ArcPoints(a, {radius, radius}, theta + kPi * 0.5f, kPi, n);
  EndContour();
}

void PathBuilder::AddPolygon(std::span<const Vec2> points) {
  if (points.size() < 3) return;
  points_.insert(points_.end(), points.begin(), points.end());
  EndContour();
}

void PathBuilder::AddContourNormalized(const Vec2* points, std::size_t count) {
  if (count < 3) return;
  // The points must not lie in points_, since growing that vector can move them while they are
  // being read.
  if (SignedArea2({points, count}) >= 0) {
    points_.insert(points_.end(), points, points + count);
  } else {
    for (std::size_t i = count; i-- > 0;) points_.push_back(points[i]);
  }
  EndContour();
}

void PathBuilder::AddPolygonNormalized(std::span<const Vec2> points) {
  AddContourNormalized(points.data(), points.size());
}

void PathBuilder::AddStroke(std::span<const Vec2> points, bool closed, float startWidth, float endWidth, LineCap cap) {
  const std::size_t n = points.size();
  if (n < 2) return;
  // Width follows the point's index, not the distance travelled: three points from width 2 to 6
  // get half widths 1, 2 and 3 however they are spaced. In a closed stroke the last segment runs
  // from the end width back to the start width.
  auto halfWidth = [&](std::size_t i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    return std::max(0.0f, (startWidth + (endWidth - startWidth) * t) * 0.5f);
  };
  // Copy first: `points` may live in this builder's own buffer (outlines of shapes).
  scratch_.assign(points.begin(), points.end());
  const std::size_t segments = closed ? n : n - 1;
  auto direction = [&](std::size_t i) { return (scratch_[(i + 1) % n] - scratch_[i]).Normalized(); };

  for (std::size_t i = 0; i < segments; ++i) {
    const Vec2 a = scratch_[i], b = scratch_[(i + 1) % n];
    const Vec2 d = b - a;
    if (d.LengthSquared() < 1e-12f) continue;
    const Vec2 nrm = Perp(d.Normalized());
    const float ha = halfWidth(i), hb = halfWidth((i + 1) % n);
    const Vec2 quad[4] = {a + nrm * ha, a - nrm * ha, b - nrm * hb, b + nrm * hb};
    AddContourNormalized(quad, 4);
  }

  // An open line has joins only at its inner points; a closed one has them at every point,
  // including the first.
  const std::size_t firstJoin = closed ? 0 : 1;
  const std::size_t lastJoin = closed ? n : n - 1;
  for (std::size_t i = firstJoin; i < lastJoin; ++i) {
    const Vec2 p = scratch_[i];
    const float h = halfWidth(i);
    if (!(h > 0)) continue;
    const Vec2 u1 = direction((i + n - 1) % n);
    const Vec2 u2 = direction(i);
    if (u1.LengthSquared() == 0 || u2.LengthSquared() == 0) continue;
    // Between unit directions the dot product is the cosine of the turn. The gap opens on the
    // outer side only; filling both sides avoids working out which one that is.
    if (Vec2::Dot(u1, u2) > kBevelCos) {
      const Vec2 n1 = Perp(u1) * h, n2 = Perp(u2) * h;
      const Vec2 left[3] = {p, p + n1, p + n2};
      const Vec2 right[3] = {p, p - n1, p - n2};
      AddContourNormalized(left, 3);
      AddContourNormalized(right, 3);
    } else {
      AddEllipse(p, {h, h});
    }
  }
  if (!closed && cap == LineCap::Round) {
    if (halfWidth(0) > 0) AddEllipse(scratch_[0], {halfWidth(0), halfWidth(0)});
    if (halfWidth(n - 1) > 0) AddEllipse(scratch_[n - 1], {halfWidth(n - 1), halfWidth(n - 1)});
  }
}

namespace {
// True when every turn of the closed contour goes the same way (no dents).
bool IsConvex(std::span<const Vec2> points) {
  const std::size_t n = points.size();
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
    const float cross = Vec2::Cross(b - a, c - b);
    // Straight runs and repeated points have no turn, so they must not count as a change of
    // direction.
    if (std::fabs(cross) < 1e-12f) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}
}  // namespace

void PathBuilder::AddRing(std::span<const Vec2> points, float width) {
  const float h = width * 0.5f;
  // Offsets are taken on a counter-clockwise copy, so "outside" is to the right. Repeated
  // points (where two round corners meet) are dropped: they have no edge direction.
  scratch_.clear();
  // Compared with squared lengths, so this means a hundredth of the tolerance: 0.0025 units at
  // tolerance 0.25.
  const float minStep2 = tolerance_ * tolerance_ * 1e-4f;
  for (const Vec2& p : points)
    if (scratch_.empty() || (p - scratch_.back()).LengthSquared() > minStep2) scratch_.push_back(p);
  while (scratch_.size() > 1 && (scratch_.front() - scratch_.back()).LengthSquared() <= minStep2) scratch_.pop_back();
  const std::size_t n = scratch_.size();
  if (n < 3) return;
  if (SignedArea2(scratch_) < 0) std::reverse(scratch_.begin(), scratch_.end());
  for (int side : {1, -1}) {
    for (std::size_t k = 0; k < n; ++k) {
      // The inner ring runs backwards so the band between the two is covered once.
      const std::size_t i = side > 0 ? k : n - 1 - k;
      const Vec2 prev = scratch_[(i + n - 1) % n], here = scratch_[i], next = scratch_[(i + 1) % n];
      const Vec2 n1 = -Perp((here - prev).Normalized());
      const Vec2 n2 = -Perp((next - here).Normalized());
      Vec2 miter = (n1 + n2).Normalized();
      // Dividing by the cosine of half the turn puts the corner on both offset edges. A right
      // angle gives about 0.707 and a length of 1.41 h; from a turn of 120 degrees on, the length
      // is held at 2 h.
      const float cosHalf = Vec2::Dot(miter, n1);
      // Sharp corners are limited so the outline never spikes far past its corner.
      const float length = cosHalf > 0.5f ? h / cosHalf : h * 2.0f;
      if (miter.LengthSquared() == 0) miter = n1;
      points_.push_back(here + miter * (length * static_cast<float>(side)));
    }
    EndContour();
  }
}

// `shape` must be another builder: the calls below append to this one's points_ and ends_ while
// those of `shape` are being walked.
void PathBuilder::AddOutlineOf(const PathBuilder& shape, float width) {
  if (!(width > 0)) return;
  std::uint32_t start = 0;
  for (std::uint32_t end : shape.ends_) {
    const std::span<const Vec2> contour(shape.points_.data() + start, end - start);
    // A convex outline is one band between two offset rings: far fewer edges than a
    // piece per side and a join per corner.
    if (IsConvex(contour)) AddRing(contour, width);
    else AddStroke(contour, true, width, width, LineCap::Butt);
    start = end;
  }
}

// A map that mirrors also reverses the direction of the contours already here, but not of those
// added later.
void PathBuilder::Transform(const Affine2& m) {
  for (Vec2& p : points_) p = m.Apply(p);
}

void PathBuilder::ClipToBox(Vec2 min, Vec2 max) {
  scratch_.clear();
  std::vector<std::uint32_t>& keptEnds = endsScratch_;
  keptEnds.clear();
  std::uint32_t start = 0;
  // One half-plane at a time (Sutherland-Hodgman); `axis` 0 is x, `sign` +1 keeps >= bound.
  auto clipAgainst = [](const std::vector<Vec2>& in, std::vector<Vec2>& out, int axis, float bound, float sign) {
    out.clear();
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = in[i], b = in[(i + 1) % n];
      const float da = ((axis == 0 ? a.x : a.y) - bound) * sign;
      const float db = ((axis == 0 ? b.x : b.y) - bound) * sign;
      if (da >= 0) out.push_back(a);
      // The signs differ here, so the divisor cannot be zero. With distances 3 and -1 the cut lies
      // 3 / 4 of the way from a to b.
      if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
  };
  for (std::uint32_t end : ends_) {
    // Each pass reads what the one before wrote, and after four passes the result is back in
    // clipA_. A dented contour cut into several parts stays one contour, its parts linked along
    // the box edge.
    clipA_.assign(points_.begin() + start, points_.begin() + end);
    clipAgainst(clipA_, clipB_, 0, min.x, 1.0f);
    clipAgainst(clipB_, clipA_, 0, max.x, -1.0f);
    clipAgainst(clipA_, clipB_, 1, min.y, 1.0f);
    clipAgainst(clipB_, clipA_, 1, max.y, -1.0f);
    if (clipA_.size() >= 3) {
      scratch_.insert(scratch_.end(), clipA_.begin(), clipA_.end());
      keptEnds.push_back(static_cast<std::uint32_t>(scratch_.size()));
    }
    start = end;
  }
  points_.swap(scratch_);
  ends_.assign(keptEnds.begin(), keptEnds.end());
  // The next contour must start after the kept points, not at the old offset.
  contourStart_ = static_cast<std::uint32_t>(points_.size());
}

}  // namespace pf
