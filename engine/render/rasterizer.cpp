/*
 * Turns a path into per-pixel coverage and blends a shader through it, one row at a time. Fill
 * first tries the direct route for an upright rectangle; other paths go through Accumulate, which
 * writes signed area differences into cells_, and ResolveRow, which sums a row into coverage_ and
 * zeroes its cells again. CompositeRow then picks the cheapest loop that suits the shader and
 * mask. Between paths cells_ must be all zero, so each row that was accumulated has to be
 * resolved, even when nothing in it is drawn.
 */
#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_blend.h"

namespace pf {

IntRect IntRect::Intersect(const IntRect& a, const IntRect& b) {
  IntRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  // An overlap that turned inside out comes back as all zeros, so widths and heights taken from
  // the result are not negative.
  if (r.Empty()) return {};
  return r;
}

IntRect IntRect::FromScreenRect(const ScreenRect& r) {
  // Huge rects (the unclipped plane) would overflow int; clamp them first.
  auto toInt = [](float v) { return static_cast<int>(std::clamp(std::round(v), -1.0e8f, 1.0e8f)); };
  // Rounding both edges selects pixels by their centres: a span from 0.4 to 2.6 becomes [0, 3),
  // whose centres 0.5, 1.5 and 2.5 all lie inside it.
  return {toInt(r.x), toInt(r.y), toInt(r.right()), toInt(r.bottom())};
}

void Rasterizer::BeginPath() {
  points_.clear();
  ends_.clear();
}

void Rasterizer::AddContour(std::span<const Vec2> points) {
  if (points.size() < 3) return;
  points_.insert(points_.end(), points.begin(), points.end());
  // Stores one past the contour's last point; its first point is the previous entry, or 0.
  // Contours of 4 and 3 points give the ends 4 and 7.
  ends_.push_back(static_cast<std::uint32_t>(points_.size()));
}

bool Rasterizer::Accumulate(const IntRect& clip) {
  if (ends_.empty()) return false;
  // A recorded contour has at least three points, so points_[0] exists once ends_ is not empty.
  float minX = points_[0].x, maxX = minX, minY = points_[0].y, maxY = minY;
  for (const Vec2& p : points_) {
    // A NaN from a degenerate transform would poison the box; such a path draws nothing.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The box is rounded outwards so that partly covered pixels are included, and limited to 1e8
  // because converting a larger float to int could overflow.
  auto lo = [](float v) { return static_cast<int>(std::floor(std::max(v, -1.0e8f))); };
  auto hi = [](float v) { return static_cast<int>(std::ceil(std::min(v, 1.0e8f))); };
  box_ = IntRect::Intersect({lo(minX), lo(minY), hi(maxX), hi(maxY)}, clip);
  if (box_.Empty()) return false;
  const int w = box_.x1 - box_.x0;
  const int h = box_.y1 - box_.y0;
  // Two spare columns take what an edge lying on the right side writes: at x = w the cells w and w
  // + 1 are touched.
  stride_ = w + 2;
  const std::size_t need = static_cast<std::size_t>(stride_) * h;
  if (cells_.size() < need) cells_.resize(need, 0.0f);  // existing cells are zero by invariant
  if (coverage_.size() < static_cast<std::size_t>(stride_)) coverage_.resize(stride_);

  const Vec2 origin{static_cast<float>(box_.x0), static_cast<float>(box_.y0)};
  std::uint32_t start = 0;
  for (std::uint32_t end : ends_) {
    for (std::uint32_t i = start; i < end; ++i) {
      // The last point joins back to the contour's first, since closing edges are not stored.
      const std::uint32_t j = (i + 1 < end) ? i + 1 : start;
      AddEdge(points_[i] - origin, points_[j] - origin);
    }
    start = end;
  }
  return true;
}

// Edges are cut where they leave the box sideways and the outside pieces pressed onto
// the box's side: what lies left of the box still changes the winding of every pixel to
// its right, and what lies right of it changes nothing visible.
void Rasterizer::AddEdge(Vec2 p0, Vec2 p1) {
  const float w = static_cast<float>(box_.x1 - box_.x0);
  float ts[2];
  int n = 0;
  // Finds where the edge crosses the sides x = 0 and x = w. In a box 10 wide, an edge from x = -5
  // to 15 is cut at t = 0.25 and 0.75, giving a piece on the left side, one across, and one on the
  // right side.
  for (float bx : {0.0f, w}) {
    if ((p0.x < bx) != (p1.x < bx)) {
      const float t = (bx - p0.x) / (p1.x - p0.x);
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  // An edge running leftwards meets the right side first, while the loop above tests the left side
  // first, so the cuts must be put in order along the edge.
  if (n == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
  Vec2 previous = p0;
  for (int i = 0; i < n; ++i) {
    const Vec2 q = p0 + (p1 - p0) * ts[i];
    AddClampedEdge(previous, q);
    previous = q;
  }
  AddClampedEdge(previous, p1);
}

// Signed-area accumulation of one edge (after the font-rs rasterizer): each row the edge
// crosses receives its exact area contribution in the cells it touches; the row's prefix
// sum is then the coverage.
void Rasterizer::AddClampedEdge(Vec2 p0, Vec2 p1) {
  const float w = static_cast<float>(box_.x1 - box_.x0);
  const int h = box_.y1 - box_.y0;
  // Pressing x onto the side is correct only for a piece that lies wholly on one side of it, which
  // AddEdge arranges. It also absorbs small rounding errors at the cuts, which could otherwise
  // index outside the row.
  p0.x = std::clamp(p0.x, 0.0f, w);
  p1.x = std::clamp(p1.x, 0.0f, w);
  // A horizontal edge adds no area, and the slope below would divide by zero.
  if (p0.y == p1.y) return;
  float dir = 1.0f;
  // Edges are walked downwards; dir remembers the original direction, so that opposite contours
  // cancel when the row is summed.
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1.0f;
  }
  if (p1.y <= 0 || p0.y >= static_cast<float>(h)) return;
  const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  float x = p0.x;
  // Moves x to where the edge enters the box at y = 0: starting at y = -2 with a slope of 0.5, x
  // grows by 1.
  if (p0.y < 0) x -= p0.y * dxdy;
  const int yStart = std::max(0, static_cast<int>(std::floor(p0.y)));
  const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
  for (int y = yStart; y < yEnd; ++y) {
    float* line = cells_.data() + static_cast<std::size_t>(y) * stride_;
    const float dy = std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
    const float xNext = std::clamp(x + dxdy * dy, 0.0f, w);
    const float d = dy * dir;
    const float xa = std::min(x, xNext), xb = std::max(x, xNext);
    const float xaFloor = std::floor(xa);
    const int xai = static_cast<int>(xaFloor);
    const float xbCeil = std::ceil(xb);
    const int xbi = static_cast<int>(xbCeil);
    // Within one column, the row's height is split by the mean x. A vertical edge at 2.25 through
    // a full row adds 0.75 to cell 2 and 0.25 to cell 3, so the running sum gives 0.75 at pixel 2
    // and 1 from pixel 3 on.
    if (xbi <= xai + 1) {
      const float xmf = 0.5f * (x + xNext) - xaFloor;
      line[xai] += d - d * xmf;
      line[xai + 1] += d * xmf;
    } else {
      // Across several columns, a0 and am are the triangles at the two ends and s is the height
      // gained per column. From x = 0.5 to 2.5 over a full row, the cells get 0.0625, 0.4375,
      // 0.4375 and 0.0625. They add up to the edge's height of 1, which keeps the pixels further
      // right correct.
      const float s = 1.0f / (xb - xa);
      const float x0f = xa - xaFloor;
      const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
      const float x1f = xb - xbCeil + 1.0f;
      const float am = 0.5f * s * x1f * x1f;
      line[xai] += d * a0;
      if (xbi == xai + 2) {
        line[xai + 1] += d * (1.0f - a0 - am);
      } else {
        const float a1 = s * (1.5f - x0f);
        line[xai + 1] += d * (a1 - a0);
        for (int xi = xai + 2; xi < xbi - 1; ++xi) line[xi] += d * s;
        const float a2 = a1 + static_cast<float>(xbi - xai - 3) * s;
        line[xbi - 1] += d * (1.0f - a2 - am);
      }
      line[xbi] += d * am;
    }
    x = xNext;
  }
}

// Written without library calls in the loop: it runs for every pixel of every shape, and
// debug builds (how the game is usually played while developing) do not inline them.
void Rasterizer::ResolveRow(int y, FillRule rule) {
  float* line = cells_.data() + static_cast<std::size_t>(y) * stride_;
  float* out = coverage_.data();
  const int w = stride_ - 2;
  float acc = 0;
  if (rule == FillRule::NonZero) {
    for (int i = 0; i < w; ++i) {
      acc += line[i];
      line[i] = 0;
      // The sign only tells the winding direction, so its size counts. Two overlapping contours
      // sum to 2 and are capped at 1, which merges them.
      const float c = acc < 0 ? -acc : acc;
      out[i] = c > 1.0f ? 1.0f : c;
    }
  } else {
    for (int i = 0; i < w; ++i) {
      acc += line[i];
      line[i] = 0;
      // Folds the winding into a triangle wave: a sum of 1.25 gives 0.75, and 2 gives 0, which is
      // how an inner contour cuts a hole.
      float c = std::fmod(acc < 0 ? -acc : acc, 2.0f);
      if (c > 1.0f) c = 2.0f - c;
      out[i] = c;
    }
  }
  // The spare columns are not part of the coverage but must be zeroed too, or they would leak into
  // the next path that uses these cells.
  line[w] = 0;
  line[w + 1] = 0;
}

// An upright rectangle (backgrounds, panels, dimmers: the largest fills of a frame) has
// the product of its row and column overlaps as exact coverage, so it needs no cells.
bool Rasterizer::FillUprightRect(PixelBuffer& target, const IntRect& bounds, const PixelShader& shader,
                                 const MaskUse& mask, float opacity) {
  if (ends_.size() != 1 || ends_[0] != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = points_[i], q = points_[(i + 1) % 4];
    // Each side must run along an axis; one slanted side sends the path to the general route.
    if (p.x != q.x && p.y != q.y) return false;
  }
  float x0 = points_[0].x, x1 = x0, y0 = points_[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, points_[i].x), x1 = std::max(x1, points_[i].x);
    y0 = std::min(y0, points_[i].y), y1 = std::max(y1, points_[i].y);
  }
  auto lo = [](float v) { return static_cast<int>(std::floor(std::max(v, -1.0e8f))); };
  auto hi = [](float v) { return static_cast<int>(std::ceil(std::min(v, 1.0e8f))); };
  box_ = IntRect::Intersect({lo(x0), lo(y0), hi(x1), hi(y1)}, bounds);
  // Returns true because the path has been dealt with: it lies outside the bounds, and
  // accumulating it would find nothing either.
  if (box_.Empty()) return true;
  const int w = box_.x1 - box_.x0;
  if (columns_.size() < static_cast<std::size_t>(w)) columns_.resize(w);
  if (coverage_.size() < static_cast<std::size_t>(w)) coverage_.resize(w);
  for (int i = 0; i < w; ++i) {
    const float x = static_cast<float>(box_.x0 + i);
    // Overlap of the pixel column with the rectangle: from x = 1.25 to 3.5 the columns 1, 2 and 3
    // get 0.75, 1 and 0.5. A row that is half covered then halves these values.
    columns_[i] = std::clamp(std::min(x + 1.0f, x1) - std::max(x, x0), 0.0f, 1.0f);
  }
  for (int py = box_.y0; py < box_.y1; ++py) {
    const float y = static_cast<float>(py);
    const float rowShare = std::clamp(std::min(y + 1.0f, y1) - std::max(y, y0), 0.0f, 1.0f);
    if (rowShare <= 0.0f) continue;
    const float* cov = columns_.data();
    if (rowShare < 1.0f) {
      for (int i = 0; i < w; ++i) coverage_[i] = columns_[i] * rowShare;
      cov = coverage_.data();
    }
    CompositeRow(target.Row(py), box_.x0, py, w, cov, shader, mask, opacity, target.premultiplied());
  }
  return true;
}

void Rasterizer::Fill(PixelBuffer& target, const IntRect& clip, FillRule rule, const PixelShader& shader,
                      const MaskUse& mask, float opacity) {
  // Cleared first so that lastBox reports an empty box when the fill returns early, not the box of
  // an earlier fill.
  box_ = {};
  const IntRect bounds = IntRect::Intersect(clip, {0, 0, target.width(), target.height()});
  if (bounds.Empty()) return;
  if (FillUprightRect(target, bounds, shader, mask, opacity)) return;
  if (!Accumulate(bounds)) return;
  const int w = box_.x1 - box_.x0;
  for (int y = 0; y < box_.y1 - box_.y0; ++y) {
    // Runs before the test for an empty row, because resolving is also what clears the row's
    // cells.
    ResolveRow(y, rule);
    const float* cov = coverage_.data();
    int first = 0, last = w;
    while (first < last && cov[first] <= 0.0f) ++first;
    while (last > first && cov[last - 1] <= 0.0f) --last;
    if (first == last) continue;
    const int py = box_.y0 + y;
    CompositeRow(target.Row(py), box_.x0 + first, py, last - first, coverage_.data() + first, shader, mask, opacity,
                 target.premultiplied());
  }
}

void Rasterizer::FillMask(std::vector<std::uint8_t>& mask, int width, int height, const IntRect& clip, FillRule rule) {
  const IntRect bounds = IntRect::Intersect(clip, {0, 0, width, height});
  if (bounds.Empty() || !Accumulate(bounds)) return;
  const int w = box_.x1 - box_.x0;
  for (int y = 0; y < box_.y1 - box_.y0; ++y) {
    ResolveRow(y, rule);
    std::uint8_t* row = mask.data() + static_cast<std::size_t>(box_.y0 + y) * width + box_.x0;
    for (int x = 0; x < w; ++x) {
      const auto v = static_cast<std::uint8_t>(std::lround(coverage_[x] * 255.0f));
      // Keeping the larger value joins overlapping masks without adding them up; a coverage of 0.5
      // is stored as 128.
      row[x] = std::max(row[x], v);
    }
  }
}

namespace {

// The painted share of [lo, hi] for bands of width `duty` repeating every `period`.
inline float BandIntegral(float x, float period, float duty) {
  // Gives the painted length from 0 to x, so the difference of two calls is the painted length
  // between them. With period 10 and duty 4, x = 23 gives 2 * 4 + 3 = 11. The floor keeps it right
  // below zero as well.
  const float k = std::floor(x / period);
  return k * duty + std::min(x - k * period, duty);
}

// Bilinear sample with clamp-to-edge; returns straight-alpha RGBA (0..255, alpha 0..1).
inline Rgba SampleRgba(const std::uint8_t* image, int w, int h, float u, float v) {
  // Texel centres lie at half coordinates, so the shift makes whole numbers mean centres. At u =
  // 0.25 both clamped columns are 0, and the edge texel is returned unmixed.
  u -= 0.5f;
  v -= 0.5f;
  const float fu = std::floor(u), fv = std::floor(v);
  const float tu = u - fu, tv = v - fv;
  const int x0 = std::clamp(static_cast<int>(fu), 0, w - 1), x1 = std::clamp(static_cast<int>(fu) + 1, 0, w - 1);
  const int y0 = std::clamp(static_cast<int>(fv), 0, h - 1), y1 = std::clamp(static_cast<int>(fv) + 1, 0, h - 1);
  const std::uint8_t* p00 = image + (static_cast<std::size_t>(y0) * w + x0) * 4;
  const std::uint8_t* p10 = image + (static_cast<std::size_t>(y0) * w + x1) * 4;
  const std::uint8_t* p01 = image + (static_cast<std::size_t>(y1) * w + x0) * 4;
  const std::uint8_t* p11 = image + (static_cast<std::size_t>(y1) * w + x1) * 4;
  float out[4];
  for (int c = 0; c < 4; ++c) {
    const float top = p00[c] + (p10[c] - p00[c]) * tu;
    const float bottom = p01[c] + (p11[c] - p01[c]) * tu;
    out[c] = top + (bottom - top) * tv;
  }
  return {out[0], out[1], out[2], out[3] / 255.0f};
}

inline float SampleAlpha(const std::uint8_t* image, int w, int h, float u, float v) {
  u -= 0.5f;
  v -= 0.5f;
  const float fu = std::floor(u), fv = std::floor(v);
  const float tu = u - fu, tv = v - fv;
  const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
  // Outside the picture is transparent, so a text run's edge never smears.
  auto at = [&](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
    return image[static_cast<std::size_t>(y) * w + x];
  };
  const float top = at(iu, iv) + (at(iu + 1, iv) - at(iu, iv)) * tu;
  const float bottom = at(iu, iv + 1) + (at(iu + 1, iv + 1) - at(iu, iv + 1)) * tu;
  return (top + (bottom - top) * tv) / 255.0f;
}

}  // namespace

namespace {

// Upright text at its natural size is placed on whole pixels, so every pixel centre
// lands on a texel centre and the bilinear sample is that texel exactly.
inline bool IsWholePixelShift(const Affine2& m) {
  // The limit on the offset keeps it exact as a float and within int range when
  // CompositeShiftedAlphaRow converts it.
  return m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f && m.tx == std::floor(m.tx) &&
         m.ty == std::floor(m.ty) && std::fabs(m.tx) < 1.0e6f && std::fabs(m.ty) < 1.0e6f;
}

// An alpha picture shifted by whole pixels: the texels are read directly, giving the
// same value the bilinear sample would, without its per-pixel arithmetic.
template <bool kPremultiplied>
void CompositeShiftedAlphaRow(std::uint32_t* row, int x0, int y, int count, const float* coverage,
                              const PixelShader& shader, const std::uint8_t* maskRow, bool inside, float opacity) {
  constexpr auto blend = kPremultiplied ? BlendPremultiplied : Blend;
  const int v = y + static_cast<int>(shader.inverse.ty);
  if (v < 0 || v >= shader.imageHeight) return;
  const std::uint8_t* texels = shader.image + static_cast<std::size_t>(v) * shader.imageWidth;
  // Texel column = x + shift. A picture 20 wide whose left side is at pixel 100 has shift -100;
  // for a row starting at x0 = 95, the loop runs from i = 5 up to at most 25.
  const int shift = static_cast<int>(shader.inverse.tx);
  // Only the columns that lie over the picture can show anything.
  const int from = std::max(0, -shift - x0), to = std::min(count, shader.imageWidth - shift - x0);
  Rgba src = ToRgba(shader.color);
  const float a = src.a;
  for (int i = from; i < to; ++i) {
    const int x = x0 + i;
    const std::uint8_t texel = texels[x + shift];
    if (texel == 0) continue;
    float cov = coverage[i] * opacity;
    if (maskRow) {
      const float m = maskRow[x] * (1.0f / 255.0f);
      cov *= inside ? m : 1.0f - m;
    }
    if (cov <= 1.0f / 512.0f) continue;
    src.a = a * (static_cast<float>(texel) / 255.0f);
    const float alpha = cov * src.a;
    if (alpha <= 1.0f / 512.0f) continue;
    blend(row[x], src, std::min(alpha, 1.0f));
  }
}

template <bool kPremultiplied>
void CompositeRowInto(std::uint32_t* row, int x0, int y, int count, const float* coverage, const PixelShader& shader,
                      const MaskUse& mask, float opacity) {
  constexpr auto blend = kPremultiplied ? BlendPremultiplied : Blend;
  // The mask row covers the whole target and is indexed by the absolute x, while coverage starts
  // at x0 and is indexed by i.
  const std::uint8_t* maskRow = (mask.coverage && mask.interaction != MaskInteraction::None)
                                    ? mask.coverage + static_cast<std::size_t>(y) * mask.stride
                                    : nullptr;
  const bool inside = mask.interaction == MaskInteraction::VisibleInsideMask;
  const float py = static_cast<float>(y) + 0.5f;
  const Rgba c1 = ToRgba(shader.color);
  const Rgba c2 = ToRgba(shader.color2);
  // Most fills have one colour along the row: plain colours, and gradients that run up
  // and down (skies, buttons). Those take the short loop; opaque full coverage is a store.
  const bool rowConstant = shader.kind == PixelShader::Kind::Solid ||
                           (shader.kind == PixelShader::Kind::Linear && std::fabs(shader.gx) < 1e-9f);
  // A mask can change the result from pixel to pixel, so masked rows take the general loop even
  // when the colour is constant.
  if (rowConstant && !maskRow) {
    Rgba c = c1;
    if (shader.kind == PixelShader::Kind::Linear) {
      const float t = std::clamp(shader.gy * py + shader.g0, 0.0f, 1.0f);
      c = {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t, c1.a + (c2.a - c1.a) * t};
    }
    const float a = c.a * opacity;
    const std::uint32_t opaque = OpaquePixel(c);
    std::uint32_t* out = row + x0;
    for (int i = 0; i < count;) {
      if (coverage[i] >= 1.0f) {
        // Fully covered runs (the inside of a panel, a whole-screen fade) in one go.
        int end = i + 1;
        while (end < count && coverage[end] >= 1.0f) ++end;
        if (a >= 0.999f) std::fill(out + i, out + end, opaque);
        else if (a > 1.0f / 512.0f) BlendSpan<kPremultiplied>(out + i, end - i, c, a);
        i = end;
        continue;
      }
      // Below 1/512, about half a step of an 8-bit channel, a blend would hardly show and is
      // skipped; from 0.999 the pixel is simply stored.
      const float alpha = coverage[i] * a;
      if (alpha >= 0.999f) out[i] = opaque;
      else if (alpha > 1.0f / 512.0f) blend(out[i], c, alpha);
      ++i;
    }
    return;
  }
  if (shader.kind == PixelShader::Kind::ImageAlpha && IsWholePixelShift(shader.inverse)) {
    CompositeShiftedAlphaRow<kPremultiplied>(row, x0, y, count, coverage, shader, maskRow, inside, opacity);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int x = x0 + i;
    float cov = coverage[i] * opacity;
    if (maskRow) {
      const float m = maskRow[x] * (1.0f / 255.0f);
      cov *= inside ? m : 1.0f - m;
    }
    if (cov <= 1.0f / 512.0f) continue;
    const float px = static_cast<float>(x) + 0.5f;
    Rgba src = c1;
    switch (shader.kind) {
      case PixelShader::Kind::Solid: break;
      case PixelShader::Kind::Linear: {
        const float t = std::clamp(shader.gx * px + shader.gy * py + shader.g0, 0.0f, 1.0f);
        src = {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t, c1.a + (c2.a - c1.a) * t};
        break;
      }
      case PixelShader::Kind::Stripes: {
        const float u = shader.gx * px + shader.gy * py + shader.g0;
        const float duty = shader.duty * shader.period;
        float t;
        // Averages the bands over the pixel's width to soften their edges. With period 10, a
        // painted length of 4 and footprint 1, a centre at u = 4.25 covers 3.75 to 4.75, of which
        // 0.25 is painted. A tiny footprint would divide by almost nothing, so the else branch
        // tests the centre alone.
        if (shader.footprint > 1e-4f * shader.period) {
          const float half = shader.footprint * 0.5f;
          t = (BandIntegral(u + half, shader.period, duty) - BandIntegral(u - half, shader.period, duty)) /
              shader.footprint;
        } else {
          t = (u - std::floor(u / shader.period) * shader.period) < duty ? 1.0f : 0.0f;
        }
        t = std::clamp(t, 0.0f, 1.0f);
        src = {c2.r + (c1.r - c2.r) * t, c2.g + (c1.g - c2.g) * t, c2.b + (c1.b - c2.b) * t, c2.a + (c1.a - c2.a) * t};
        break;
      }
      case PixelShader::Kind::ImageRgba: {
        const Vec2 uv = shader.inverse.Apply({px, py});
        const Rgba s = SampleRgba(shader.image, shader.imageWidth, shader.imageHeight, uv.x, uv.y);
        // The sampled channels already run from 0 to 255, so the tint is taken from shader.color
        // as a plain factor.
        src = {s.r * shader.color.r, s.g * shader.color.g, s.b * shader.color.b, s.a * c1.a};
        break;
      }
      case PixelShader::Kind::ImageAlpha: {
        const Vec2 uv = shader.inverse.Apply({px, py});
        src.a = c1.a * SampleAlpha(shader.image, shader.imageWidth, shader.imageHeight, uv.x, uv.y);
        break;
      }
    }
    const float alpha = cov * src.a;
    if (alpha <= 1.0f / 512.0f) continue;
    blend(row[x], src, std::min(alpha, 1.0f));
  }
}

}  // namespace

void CompositeRow(std::uint32_t* row, int x0, int y, int count, const float* coverage, const PixelShader& shader,
                  const MaskUse& mask, float opacity, bool premultiplied) {
  // The format is chosen once per row and becomes a template argument, which keeps the test out of
  // the pixel loops.
  if (premultiplied) CompositeRowInto<true>(row, x0, y, count, coverage, shader, mask, opacity);
  else CompositeRowInto<false>(row, x0, y, count, coverage, shader, mask, opacity);
}

}  // namespace pf
