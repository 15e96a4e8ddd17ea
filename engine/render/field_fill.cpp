/*
 * Blends a scalar field, placed on the target by an affine transform, into a pixel buffer as a
 * stack of soft-edged colour bands. Fill validates the grid, has its cells marked by whether a
 * band can show there, then works row by row: a run of pixels is sampled into scratch arrays and
 * blended from them. Upright grids visit marked cells only; turned or sheared ones sample their
 * whole box. Sampling leaves a squared slope that blending inverts in place, so a run must be
 * sampled afresh before it is blended. The scratch lives in the object, so two Fills must not
 * overlap on one instance.
 */
#include "engine/render/field_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/pixel_blend.h"

namespace pf {

namespace {

// More bands than this are not drawn (a fluid uses three).
constexpr std::size_t kMaxBands = 4;

// Clamped to 0..1 by value (std::clamp's references keep loops from running wide).
inline float Unit(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// One band over the pixels [first, last): its coverage between `level` and `cut`, folded
// into what each pixel keeps of itself and the colour laid over it.
template <bool kCut>
void LayBand(int first, int last, const float* __restrict field, const float* __restrict slope,
             const float* __restrict shade, float level, float cut, Rgba c, float* __restrict keep,
             float* __restrict red, float* __restrict green, float* __restrict blue) {
  for (int k = first; k < last; ++k) {
    // Here slope holds one over the field's steepness, so the product is a distance in pixels and
    // the edge is one pixel wide, centred on the level. With level 0.5, field 0.6 and a steepness
    // of 0.4 per pixel: 0.1 * 2.5 + 0.5 gives a coverage of 0.75.
    float cover = Unit((field[k] - level) * slope[k] + 0.5f);
    // Subtracting the coverage above the cut ends the band there with the same soft edge; well
    // above both values the two terms are 1 and cancel.
    if constexpr (kCut) cover -= Unit((field[k] - cut) * slope[k] + 0.5f);
    const float a = cover * c.a * shade[k];
    const float rest = 1.0f - a;
    // The colours are already weighted by their alpha, so a later band dims what earlier ones laid
    // before adding its own. Two bands of alpha 0.5 with red 200 then 100 leave red 100 and keep
    // 0.25; a pixel of red 80 becomes 20 + 100 = 120, as if blended twice.
    red[k] = red[k] * rest + c.r * a;
    green[k] = green[k] * rest + c.g * a;
    blue[k] = blue[k] * rest + c.b * a;
    keep[k] *= rest;
  }
}

}  // namespace

// Relies on Fill having checked that there are at least two nodes each way and that the values
// match the grid's size. Both arrays are fully rewritten, so marks from an earlier grid do not
// survive the resize.
void FieldFill::MarkCells(const FieldGrid& grid, float lowest, float highest, float perU, float perV) {
  const int cw = grid.columns - 1, ch = grid.rows - 1;
  const auto cols = static_cast<std::size_t>(grid.columns);
  const std::size_t cells = static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch);
  hot_.resize(cells);
  deep_.resize(cells);
  const float* v = grid.values.data();
  for (int j = 0; j < ch; ++j) {
    const float* top = v + static_cast<std::size_t>(j) * cols;
    const float* bottom = top + cols;
    std::uint8_t* hot = hot_.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(cw);
    std::uint8_t* deep = deep_.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(cw);
    for (int i = 0; i < cw; ++i) {
      // Inside a cell the field lies between its corners, and its slope in pixels is at
      // most this; a soft edge reaches half a pixel of slope past its level.
      const float most = std::max(std::max(top[i], top[i + 1]), std::max(bottom[i], bottom[i + 1]));
      const float least = std::min(std::min(top[i], top[i + 1]), std::min(bottom[i], bottom[i + 1]));
      const float acrossU = std::max(std::fabs(top[i + 1] - top[i]), std::fabs(bottom[i + 1] - bottom[i]));
      const float acrossV = std::max(std::fabs(bottom[i] - top[i]), std::fabs(bottom[i + 1] - top[i + 1]));
      // Half the steepest slope per pixel, which is as far in field units as a soft edge extends.
      // With cells 10 pixels wide (perU 0.1), a rise of 0.2 along u and none along v, it is 0.5 *
      // 0.02 = 0.01.
      const float reach = 0.5f * (acrossU * perU + acrossV * perV);
      // With a largest corner of 0.4 and a reach of 0.01, the cell is kept for a lowest level up
      // to 0.41. A cell that fails has no coverage from any band, so skipping it leaves no visible
      // gap.
      hot[i] = most + reach >= lowest ? 1 : 0;
      // The margin has to be taken from the smallest corner, because one pixel still on an edge
      // would make the single deep colour wrong for the cell.
      deep[i] = least - reach >= highest ? 1 : 0;
    }
  }
}

// Needs a non-empty range inside the box, and the column tables Fill builds beforehand.
// Interpolating the nodes down to this row first leaves one linear step per pixel.
void FieldFill::SampleUpright(const FieldGrid& grid, int y, int x0, int x1) {
  const Affine2& m = pixelsToGrid_;
  const int ch = grid.rows - 1;
  const auto cols = static_cast<std::size_t>(grid.columns);
  const float v = std::clamp(m.d * (static_cast<float>(y) + 0.5f) + m.ty, 0.0f, static_cast<float>(ch));
  // A position exactly on the last node row belongs to the last cell with a share of 1, so the row
  // below it is still a real one.
  const int j = std::min(static_cast<int>(v), ch - 1);
  const float tv = v - static_cast<float>(j);
  // The bilinear field along a row of pixels is linear between the nodes of that row.
  const int first = x0 - box_.x0, last = x1 - box_.x0;
  // A mirrored grid has cells that fall as the columns rise, so either end of the run may hold the
  // lower cell.
  const int i0 =
      std::min(columnCell_[static_cast<std::size_t>(first)], columnCell_[static_cast<std::size_t>(last - 1)]);
  const int i1 =
      std::max(columnCell_[static_cast<std::size_t>(first)], columnCell_[static_cast<std::size_t>(last - 1)]);
  const float* top = grid.values.data() + static_cast<std::size_t>(j) * cols;
  const float* bottom = top + cols;
  // Goes one node past the last cell, since a pixel reads the nodes on both sides of it.
  for (int i = i0; i <= i1 + 1; ++i) {
    rowField_[static_cast<std::size_t>(i)] = top[i] + (bottom[i] - top[i]) * tv;
    rowRise_[static_cast<std::size_t>(i)] = bottom[i] - top[i];
  }
  const float* rf = rowField_.data();
  const float* rr = rowRise_.data();
  const int* cell = columnCell_.data();
  const float* share = columnShare_.data();
  float* field = field_.data();
  float* slope = slope_.data();
  for (int k = first; k < last; ++k) {
    const int i = cell[k];
    const float t = share[k];
    const float across = rf[i + 1] - rf[i];
    field[k] = rf[i] + across * t;
    // Without rotation or shear u depends on x alone and v on y alone, so the gradient in pixels
    // needs just the two scale factors. It is stored squared; BlendRun takes the root.
    const float gu = across * m.a, gv = (rr[i] + (rr[i + 1] - rr[i]) * t) * m.d;
    slope[k] = gu * gu + gv * gv;
  }
}

// With rotation or shear both grid coordinates change along a row, so each pixel centre is mapped
// back to the grid separately.
void FieldFill::SampleTurned(const FieldGrid& grid, int y, int x0, int x1) {
  const Affine2& m = pixelsToGrid_;
  const int cw = grid.columns - 1, ch = grid.rows - 1;
  const auto cols = static_cast<std::size_t>(grid.columns);
  const float maxU = static_cast<float>(cw), maxV = static_cast<float>(ch);
  const float py = static_cast<float>(y) + 0.5f;
  for (int x = x0; x < x1; ++x) {
    const auto k = static_cast<std::size_t>(x - box_.x0);
    const float px = static_cast<float>(x) + 0.5f;
    const float u = m.a * px + m.c * py + m.tx;
    const float v = m.b * px + m.d * py + m.ty;
    // Off the grid, or in a cell far from every edge: below every level.
    field_[k] = -1.0e30f;
    slope_[k] = 1.0f;
    // Written as a negated test so that a NaN coordinate is rejected too, before it reaches the
    // integer casts.
    if (!(u >= 0.0f && u <= maxU && v >= 0.0f && v <= maxV)) continue;
    const int i = std::min(static_cast<int>(u), cw - 1);
    const int j = std::min(static_cast<int>(v), ch - 1);
    if (!hot_[static_cast<std::size_t>(j) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(i)]) continue;
    const float tu = u - static_cast<float>(i), tv = v - static_cast<float>(j);
    const float* top = grid.values.data() + static_cast<std::size_t>(j) * cols + static_cast<std::size_t>(i);
    const float* bottom = top + cols;
    const float acrossTop = top[1] - top[0], acrossBottom = bottom[1] - bottom[0];
    const float upper = top[0] + acrossTop * tu, lower = bottom[0] + acrossBottom * tu;
    field_[k] = upper + (lower - upper) * tv;
    const float dfdu = acrossTop + (acrossBottom - acrossTop) * tv, dfdv = lower - upper;
    // The chain rule: a step in x moves u by m.a and v by m.b, and a step in y moves them by m.c
    // and m.d.
    const float gx = dfdu * m.a + dfdv * m.b, gy = dfdu * m.c + dfdv * m.d;
    slope_[k] = gx * gx + gy * gy;
  }
}

// Consumes the samples of the same range and overwrites their slopes, so calling it twice on one
// sampling would give wrong edges.
template <bool kPremultiplied>
void FieldFill::BlendRun(std::uint32_t* row, int y, int x0, int x1, std::span<const FieldBand> bands,
                         const MaskUse& mask) {
  const int first = x0 - box_.x0, last = x1 - box_.x0;
  float* slope = slope_.data();
  const float* field = field_.data();
  float* keep = keep_.data();
  float* red = red_.data();
  float* green = green_.data();
  float* blue = blue_.data();
  float* shade = shade_.data();
  // From the squared slope to one over the slope: the distance to an edge is the
  // height above its level times this.
  for (int k = first; k < last; ++k) slope[k] = 1.0f / std::sqrt(slope[k] > 1e-12f ? slope[k] : 1e-12f);
  // The mask is addressed by target row and column; starting at the box's left column lets the
  // same index k serve the mask and the scratch arrays.
  const std::uint8_t* maskRow = (mask.coverage && mask.interaction != MaskInteraction::None)
                                    ? mask.coverage + static_cast<std::size_t>(y) * mask.stride + box_.x0
                                    : nullptr;
  const bool inside = mask.interaction == MaskInteraction::VisibleInsideMask;
  if (maskRow) {
    for (int k = first; k < last; ++k) {
      const float m = maskRow[k] * (1.0f / 255.0f);
      // Any interaction other than None and VisibleInsideMask takes the complement: a mask byte of
      // 255 gives a share of 1 inside and 0 outside.
      shade[k] = inside ? m : 1.0f - m;
    }
  } else {
    std::fill(shade + first, shade + last, 1.0f);
  }
  // Keeping everything and laying nothing is the neutral start, so a pixel no band reaches retains
  // its colour.
  std::fill(keep + first, keep + last, 1.0f);
  for (float* channel : {red, green, blue}) std::fill(channel + first, channel + last, 0.0f);
  // The bands blended one over another fold into what the pixel keeps of itself and the
  // colour laid over it, so the pixel itself is read and written once.
  for (const FieldBand& band : bands.first(std::min(bands.size(), kMaxBands))) {
    const Rgba c = ToRgba(band.color);
    // A cut at or below the level does not count as one: the band then continues upwards without
    // end.
    if (band.cut > band.level)
      LayBand<true>(first, last, field, slope, shade, band.level, band.cut, c, keep, red, green, blue);
    else LayBand<false>(first, last, field, slope, shade, band.level, 0.0f, c, keep, red, green, blue);
  }
  std::uint32_t* out = row + box_.x0;
  for (int k = first; k < last; ++k) {
    const std::uint32_t d = out[k];
    const float kept = keep[k];
    // Adding 0.5 before the truncating cast rounds to nearest; the later min stops a sum that
    // rounds past 255 from spilling into the next channel.
    const auto r = static_cast<std::uint32_t>(static_cast<float>((d >> 16) & 0xFF) * kept + red[k] + 0.5f);
    const auto g = static_cast<std::uint32_t>(static_cast<float>((d >> 8) & 0xFF) * kept + green[k] + 0.5f);
    const auto b = static_cast<std::uint32_t>(static_cast<float>(d & 0xFF) * kept + blue[k] + 0.5f);
    // Without premultiplied alpha the pixel is written back fully opaque, whatever its top byte
    // held.
    std::uint32_t a = 0xFF;
    // Alpha builds up like a colour channel whose laid value is 255: a stored 128 with a quarter
    // kept gives 32 + 191.25, so 223.
    if constexpr (kPremultiplied)
      a = std::min(static_cast<std::uint32_t>(static_cast<float>(d >> 24) * kept + 255.0f * (1.0f - kept) + 0.5f),
                   255u);
    out[k] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
  }
}

// Joins neighbouring cells of the same kind into one run. Under a mask deep cells count as
// ordinary ones, because a single colour could not follow the mask's shares.
void FieldFill::FindRuns(int j, int cw, bool masked) {
  runs_.clear();
  const std::size_t rowAt = static_cast<std::size_t>(j) * static_cast<std::size_t>(cw);
  const std::uint8_t* hot = hot_.data() + rowAt;
  const std::uint8_t* deep = deep_.data() + rowAt;
  auto kind = [&](int i) { return hot[i] ? (!masked && deep[i] ? 2 : 1) : 0; };
  for (int i = 0; i < cw;) {
    const int k = kind(i);
    int end = i + 1;
    while (end < cw && kind(end) == k) ++end;
    if (k != 0) {
      // Starting from the extremes lets cells without a pixel column drop out of the min and max,
      // and a run made up of such cells ends with x1 below x0 and is discarded. Taking both limits
      // over all cells also handles mirrored grids.
      int x0 = std::numeric_limits<int>::max(), x1 = std::numeric_limits<int>::min();
      for (int c = i; c < end; ++c) {
        x0 = std::min(x0, cellFirst_[static_cast<std::size_t>(c)]);
        x1 = std::max(x1, cellEnd_[static_cast<std::size_t>(c)]);
      }
      if (x1 > x0) runs_.push_back({x0, x1, k == 2});
    }
    i = end;
  }
}

// Uses the totals Fill folded from the bands, so it needs neither samples nor a mask; the result
// follows the same formula as BlendRun.
template <bool kPremultiplied>
void FieldFill::FillDeep(std::uint32_t* row, int x0, int x1) const {
  std::uint32_t* out = row + x0;
  const int n = x1 - x0;
  // Some band is opaque here, so the old pixels do not matter and need not be read.
  if (deepKeep_ <= 0.0f) {
    std::fill(out, out + n, deepPixel_);
    return;
  }
  const float kept = deepKeep_, red = deepRed_, green = deepGreen_, blue = deepBlue_;
  for (int k = 0; k < n; ++k) {
    const std::uint32_t d = out[k];
    const auto r = static_cast<std::uint32_t>(static_cast<float>((d >> 16) & 0xFF) * kept + red + 0.5f);
    const auto g = static_cast<std::uint32_t>(static_cast<float>((d >> 8) & 0xFF) * kept + green + 0.5f);
    const auto b = static_cast<std::uint32_t>(static_cast<float>(d & 0xFF) * kept + blue + 0.5f);
    std::uint32_t a = 0xFF;
    if constexpr (kPremultiplied)
      a = std::min(static_cast<std::uint32_t>(static_cast<float>(d >> 24) * kept + 255.0f * (1.0f - kept) + 0.5f),
                   255u);
    out[k] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
  }
}

void FieldFill::Fill(PixelBuffer& target, const IntRect& clip, const FieldGrid& grid, std::span<const FieldBand> bands,
                     const MaskUse& mask) {
  // Cleared first so that an early return reports no changed pixels.
  box_ = {};
  if (grid.columns < 2 || grid.rows < 2 || bands.empty()) return;
  if (grid.values.size() != static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows)) return;
  const Affine2& g = grid.gridToPixels;
  const float det = g.a * g.d - g.b * g.c;
  // A grid squashed to a line or a point has no inverse to map pixels back with.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return;
  pixelsToGrid_ = g.Inverse();

  const float w = static_cast<float>(grid.columns - 1), h = static_cast<float>(grid.rows - 1);
  const Vec2 corners[4] = {g.Apply({0, 0}), g.Apply({w, 0}), g.Apply({w, h}), g.Apply({0, h})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& p : corners) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Rounds outwards, so a grid spanning 3.2 to 7.1 takes columns 3 to 7, with 8 as the exclusive
  // end.
  auto lo = [](float v) { return static_cast<int>(std::floor(std::max(v, -1.0e8f))); };
  auto hi = [](float v) { return static_cast<int>(std::ceil(std::min(v, 1.0e8f))); };
  // Limiting the clip to the target keeps later row and column accesses inside the buffer.
  const IntRect bounds = IntRect::Intersect(clip, {0, 0, target.width(), target.height()});
  const IntRect box = IntRect::Intersect({lo(minX), lo(minY), hi(maxX), hi(maxY)}, bounds);
  if (box.Empty()) return;

  // BlendRun applies the same limit; the two must agree, or the marks and the deep colour would
  // describe different bands from those blended.
  const std::span<const FieldBand> drawn = bands.first(std::min(bands.size(), kMaxBands));
  float lowest = drawn[0].level, highest = drawn[0].level;
  // What every band lays over a pixel they all cover whole (a band that stops at its cut
  // lays nothing there).
  deepKeep_ = 1.0f;
  deepRed_ = deepGreen_ = deepBlue_ = 0.0f;
  for (const FieldBand& b : drawn) {
    lowest = std::min(lowest, b.level);
    // The cut counts as well: a pixel between level and cut still shows that band, so it must not
    // be treated as deep.
    highest = std::max({highest, b.level, b.cut});
    const Rgba c = ToRgba(b.color);
    const float a = b.cut > b.level ? 0.0f : c.a;
    deepRed_ = deepRed_ * (1.0f - a) + c.r * a;
    deepGreen_ = deepGreen_ * (1.0f - a) + c.g * a;
    deepBlue_ = deepBlue_ * (1.0f - a) + c.b * a;
    deepKeep_ *= 1.0f - a;
  }
  // Correct only when nothing of the old pixel is kept, the one case in which FillDeep uses it.
  deepPixel_ = OpaquePixel({deepRed_, deepGreen_, deepBlue_, 1.0f});
  // How far a step of one node along u or v moves the field's slope in pixels, at most.
  const Affine2& m = pixelsToGrid_;
  // The row of the inverse that yields u is (m.a, m.c), so its length is the most cells a
  // one-pixel step can cross along u; likewise for v.
  MarkCells(grid, lowest, highest, std::hypot(m.a, m.c), std::hypot(m.b, m.d));
  // Under a mask every pixel has its own share: no cell is the same throughout.
  const bool masked = mask.coverage && mask.interaction != MaskInteraction::None;

  const int cw = grid.columns - 1, ch = grid.rows - 1;
  // Even a quarter turn has non-zero cross terms and takes the per-pixel path.
  const bool upright = g.b == 0.0f && g.c == 0.0f;
  const bool premultiplied = target.premultiplied();
  box_ = box;  // the runs index their scratch from the box's left column
  const auto width = static_cast<std::size_t>(box.x1 - box.x0);
  field_.resize(width);
  slope_.resize(width);
  for (std::vector<float>* v : {&keep_, &red_, &green_, &blue_, &shade_}) v->resize(width);
  if (upright) {
    columnCell_.resize(width);
    columnShare_.resize(width);
    for (std::size_t k = 0; k < width; ++k) {
      // The box is rounded outwards, so the centre of a border column can fall just off the grid;
      // clamping gives it the border's value.
      const float u = std::clamp(
          pixelsToGrid_.a * (static_cast<float>(box.x0) + static_cast<float>(k) + 0.5f) + pixelsToGrid_.tx, 0.0f, w);
      const int i = std::min(static_cast<int>(u), cw - 1);
      columnCell_[k] = i;
      columnShare_[k] = u - static_cast<float>(i);
    }
    rowField_.resize(static_cast<std::size_t>(grid.columns) + 1);
    rowRise_.resize(static_cast<std::size_t>(grid.columns) + 1);
  }
  // Starts inside out, so that if no run is drawn the final test yields an empty box.
  int touchedX0 = box.x1, touchedX1 = box.x0, touchedY0 = box.y1, touchedY1 = box.y0;
  auto edge = [&](int y, int x0, int x1) {
    if (upright) SampleUpright(grid, y, x0, x1);
    else SampleTurned(grid, y, x0, x1);
    if (premultiplied) BlendRun<true>(target.Row(y), y, x0, x1, drawn, mask);
    else BlendRun<false>(target.Row(y), y, x0, x1, drawn, mask);
  };
  auto touch = [&](int y, int x0, int x1) {
    touchedX0 = std::min(touchedX0, x0), touchedX1 = std::max(touchedX1, x1);
    touchedY0 = std::min(touchedY0, y), touchedY1 = std::max(touchedY1, y + 1);
  };
  if (!upright) {
    for (int y = box.y0; y < box.y1; ++y) {
      edge(y, box.x0, box.x1);
      touch(y, box.x0, box.x1);
    }
    // Replaces the working box with the touched one, which is what lastBox reports; this must wait
    // until the last run has used it as the scratch origin.
    box_ = touchedX1 > touchedX0 ? IntRect{touchedX0, touchedY0, touchedX1, touchedY1} : IntRect{};
    return;
  }
  // Which columns of the box each cell holds (none when it is narrower than a pixel).
  cellFirst_.assign(static_cast<std::size_t>(cw), std::numeric_limits<int>::max());
  cellEnd_.assign(static_cast<std::size_t>(cw), std::numeric_limits<int>::min());
  for (std::size_t k = 0; k < width; ++k) {
    const auto i = static_cast<std::size_t>(columnCell_[k]);
    cellFirst_[i] = std::min(cellFirst_[i], static_cast<int>(k) + box.x0);
    cellEnd_[i] = std::max(cellEnd_[i], static_cast<int>(k) + box.x0 + 1);
  }
  // No cell row has this number, so the first pixel row on the grid finds its runs.
  int runsRow = -1;
  for (int y = box.y0; y < box.y1; ++y) {
    // An upright grid keeps one row of cells along a row of pixels: only its marked runs
    // are visited, deep ones taking the one colour every band lays there. The pixel rows
    // of one row of cells share its runs.
    const float v = (static_cast<float>(y) + 0.5f - g.ty) / g.d;
    // Rows whose centre misses the grid are skipped, and a NaN fails the test as well. The
    // division is sound because an upright grid with a non-zero determinant has a non-zero g.d.
    if (!(v >= 0.0f && v <= h)) continue;
    const int j = std::min(static_cast<int>(v), ch - 1);
    // With cells 10 pixels high starting at 0, pixel rows 20 to 29 all fall in cell row 2 and
    // reuse one search.
    if (j != runsRow) {
      runsRow = j;
      FindRuns(j, cw, masked);
    }
    for (const Run& run : runs_) {
      if (!run.deep) edge(y, run.x0, run.x1);
      else if (premultiplied) FillDeep<true>(target.Row(y), run.x0, run.x1);
      else FillDeep<false>(target.Row(y), run.x0, run.x1);
      touch(y, run.x0, run.x1);
    }
  }
  box_ = touchedX1 > touchedX0 ? IntRect{touchedX0, touchedY0, touchedX1, touchedY1} : IntRect{};
}

}  // namespace pf
