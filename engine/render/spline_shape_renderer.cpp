/*
 * Samples a smooth curve through the control points and draws it as an optional fill, an edge line
 * and bands laid over that edge. Draw, Outline and OutlineLength all go through Sample first, so
 * they share one cached polyline and its length. Bands are placed by distance along that polyline,
 * and materialOffset.y shifts where they start without touching the cached samples.
 */
#include "engine/render/spline_shape_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pf {

PF_REGISTER_COMPONENT(SplineShapeRenderer) {
  return pf::Describe<SplineShapeRenderer>("SplineShapeRenderer")
      .Inherits<Renderer>()
      .Field("points", &SplineShapeRenderer::points)
      .Field("closed", &SplineShapeRenderer::closed)
      .Field("subdivisions", &SplineShapeRenderer::subdivisions)
      .Field("fillColor", &SplineShapeRenderer::fillColor)
      .Field("edgeWidth", &SplineShapeRenderer::edgeWidth)
      .Field("edgeColor", &SplineShapeRenderer::edgeColor)
      .Field("bandColor", &SplineShapeRenderer::bandColor)
      .Field("bandPeriod", &SplineShapeRenderer::bandPeriod)
      .Field("bandDuty", &SplineShapeRenderer::bandDuty)
      .Field("materialOffset", &SplineShapeRenderer::materialOffset);
}

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 just shape the tangents.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

// Negative values wrap upwards: -0.25 gives 0.75. Infinity and NaN become 0 so they cannot reach
// the band positions.
float Wrap01(float v) {
  if (!std::isfinite(v)) return 0;
  return v - std::floor(v);
}

}  // namespace

void SplineShapeRenderer::Sample() {
  const int subdivs = std::max(1, subdivisions);
  // Points are compared by value against a stored copy, so edits in place are noticed. The stored
  // subdivision count starts at 0 and the clamped one is at least 1, so the first call always
  // samples.
  if (sampledFrom_ == points && sampledClosed_ == closed && sampledSubdivisions_ == subdivs) return;
  sampledFrom_ = points;
  sampledClosed_ = closed;
  sampledSubdivisions_ = subdivs;
  sampled_.clear();
  sampledLength_ = 0;
  const int n = static_cast<int>(points.size());
  if (n < 2) return;
  auto at = [&](int i) {
    // Adding n before the second modulo handles the index -1 of the first span: with four points
    // it becomes 3. An open curve repeats its end points instead.
    if (closed) return points[static_cast<std::size_t>(((i % n) + n) % n)];
    return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
  };
  const int spans = closed ? n : n - 1;
  for (int s = 0; s < spans; ++s)
    for (int k = 0; k < subdivs; ++k)
      sampled_.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), static_cast<float>(k) / subdivs));
  // Each span stops short of t = 1, where the next one begins, so an open curve still lacks its
  // last point. Three points at 8 subdivisions give 17 samples open and 24 closed.
  if (!closed) sampled_.push_back(points.back());
  for (std::size_t i = 0; i + 1 < sampled_.size(); ++i) sampledLength_ += (sampled_[i + 1] - sampled_[i]).Length();
  if (closed && sampled_.size() > 1) sampledLength_ += (sampled_.front() - sampled_.back()).Length();
}

const std::vector<Vec2>& SplineShapeRenderer::Outline() {
  Sample();
  return sampled_;
}

float SplineShapeRenderer::OutlineLength() {
  Sample();
  return sampledLength_;
}

void SplineShapeRenderer::Draw(DrawList& list, const RenderContext& context) {
  Sample();
  if (sampled_.size() < 2) return;
  const DrawKey key = MakeKey(context);
  const Affine2 m = transform().localToWorld();
  if (closed && sampled_.size() >= 3 && fillColor.a > 0) list.AddPolygon(key, m, sampled_, Paint::Solid(fillColor));
  // Written as a negation so that a NaN width is refused too.
  if (!(edgeWidth > 0)) return;
  list.AddPolyline(key, m, sampled_, edgeWidth, Paint::Solid(edgeColor), closed);

  const float period = std::max(0.01f, bandPeriod);
  const float duty = std::clamp(bandDuty, 0.0f, 1.0f);
  if (duty <= 0) return;
  // Bands start at (k + offset) periods along the curve; walk the pieces once and cut
  // each band out of the pieces it covers.
  const float shift = Wrap01(materialOffset.y) * period;
  const std::size_t pieces = closed ? sampled_.size() : sampled_.size() - 1;
  float walked = 0;
  // Starting one period early catches a band that straddles the curve's start. With period 0.25,
  // duty 0.4 and offset 0.8 it begins at -0.05, and its part from 0 to 0.05 is drawn.
  float bandStart = shift - period;
  for (std::size_t i = 0; i < pieces; ++i) {
    const Vec2 a = sampled_[i];
    const Vec2 b = sampled_[(i + 1) % sampled_.size()];
    const float len = (b - a).Length();
    if (len < 1e-6f) continue;
    while (bandStart + period < walked) bandStart += period;
    // The loop steps a copy, so a band crossing a corner is met again in the next piece. A band
    // from 0.2 to 0.3 over a corner at 0.25 is drawn as 0.2 to 0.25, then 0.25 to 0.3.
    for (float s = bandStart; s < walked + len; s += period) {
      const float from = std::max(s, walked), to = std::min(s + duty * period, walked + len);
      if (to <= from) continue;
      // Butt caps add no length, so each band keeps its measured extent.
      list.AddLine(key, m, Vec2::Lerp(a, b, (from - walked) / len), Vec2::Lerp(a, b, (to - walked) / len),
                   edgeWidth * 0.7f, Paint::Solid(bandColor), LineCap::Butt);
    }
    walked += len;
  }
}

}  // namespace pf
