// Rasterizer: turns closed contours in pixel coordinates into anti-aliased coverage and
// blends a shader's colour into a PixelBuffer through it. Coverage is exact signed area
// per pixel, accumulated edge by edge and summed along each row, so concave shapes,
// several contours and self-overlap need no triangulation: overlapping contours of one
// path merge (non-zero) or cut holes (even-odd) before anything is blended, and a
// translucent stroke made of many pieces is blended once.
//
// The render system owns one Rasterizer and reuses its buffers every frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"

namespace pf {

/// An integer pixel rectangle [x0, x1) x [y0, y1).
struct IntRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  /// True when it holds no pixel.
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  /// The overlap of two rectangles (empty when none).
  static IntRect Intersect(const IntRect& a, const IntRect& b);
  /// The pixels whose centres a ScreenRect covers.
  static IntRect FromScreenRect(const ScreenRect& r);
};

/// What colour a covered pixel gets. Built per command; evaluated per pixel.
struct PixelShader {
  enum class Kind : std::uint8_t {
    Solid,       ///< `color`
    Linear,      ///< color -> color2 by t = gx * x + gy * y + g0 (pixel centres), clamped
    Stripes,     ///< color where the band function of u = gx * x + gy * y + g0 says so, else color2
    ImageRgba,   ///< an RGBA picture sampled through `inverse`, times `color`
    ImageAlpha,  ///< an alpha-only picture (text) sampled through `inverse`, as `color`'s alpha
  };
  Kind kind = Kind::Solid;
  Color color = Color::White();   ///< main colour (or tint of pictures)
  Color color2 = Color::White();  ///< second gradient stop / the bands between
  float gx = 0, gy = 0, g0 = 0;   ///< the gradient or band coordinate per pixel
  /// Stripes: period and painted share in u units; `footprint` is how far u moves across
  /// one pixel, for anti-aliased band edges.
  float period = 1, duty = 0.5f, footprint = 0;
  /// Pictures: pixel centre to picture pixel.
  Affine2 inverse;
  const std::uint8_t* image = nullptr;
  int imageWidth = 0, imageHeight = 0;  ///< size of `image` in pixels
};

/// How the frame's mask limits a fill.
struct MaskUse {
  const std::uint8_t* coverage = nullptr;               ///< one byte per target pixel, or null
  int stride = 0;                                       ///< bytes per mask row
  MaskInteraction interaction = MaskInteraction::None;  ///< inside, outside or not at all
};

/// Coverage from contours, blended into a buffer.
class Rasterizer {
 public:
  /// Forgets the current path.
  void BeginPath();
  /// Adds a closed contour (pixel coordinates); fewer than three points are ignored.
  void AddContour(std::span<const Vec2> points);
  /// True once a contour was added.
  bool HasPath() const { return !ends_.empty(); }
  /// The current path's points (pixel coordinates), for tests.
  std::span<const Vec2> pathPoints() const { return points_; }

  /// Blends `shader` into `target` wherever the path covers, limited to `clip` and the
  /// mask, with every pixel's coverage times `opacity`.
  void Fill(PixelBuffer& target, const IntRect& clip, FillRule rule, const PixelShader& shader,
            const MaskUse& mask = {}, float opacity = 1.0f);
  /// The pixels the last Fill could have touched (its box within the clip).
  const IntRect& lastBox() const { return box_; }
  /// Raises the one-byte `mask` (stride = its width) to the path's coverage where higher.
  void FillMask(std::vector<std::uint8_t>& mask, int width, int height, const IntRect& clip, FillRule rule);

 private:
  // Accumulates the path into cells_ over the box it covers within `clip`; false when
  // nothing is inside.
  bool Accumulate(const IntRect& clip);
  // Fills the path directly when it is one upright rectangle; false when it is not.
  bool FillUprightRect(PixelBuffer& target, const IntRect& bounds, const PixelShader& shader, const MaskUse& mask,
                       float opacity);
  void AddEdge(Vec2 p0, Vec2 p1);
  void AddClampedEdge(Vec2 p0, Vec2 p1);
  // Prefix-sums row `y` of the box into coverage_ (and clears its cells).
  void ResolveRow(int y, FillRule rule);

  std::vector<Vec2> points_;
  std::vector<std::uint32_t> ends_;
  std::vector<float> cells_;
  std::vector<float> coverage_;
  std::vector<float> columns_;
  IntRect box_;
  int stride_ = 0;
};

/// Blends one row of coverage: pixels [x0, x0 + count) of row `y`. A premultiplied row
/// (a layer that starts transparent) keeps its alpha; an opaque one stays opaque.
void CompositeRow(std::uint32_t* row, int x0, int y, int count, const float* coverage, const PixelShader& shader,
                  const MaskUse& mask, float opacity, bool premultiplied = false);

}  // namespace pf
