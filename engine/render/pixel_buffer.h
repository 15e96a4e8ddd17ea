// PixelBuffer: the picture the renderer draws into, one 32-bit ARGB value per pixel
// (0xAARRGGBB, rows top to bottom). The window shows it; headless runs save it as PNG.
// The same buffer and the same code serve both, so a screenshot is exactly what a player
// would have seen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace pf {

/// Packs a colour into 0xAARRGGBB (channels clamped to 0..1 and rounded).
std::uint32_t PackArgb(Color c);
/// Unpacks 0xAARRGGBB into a colour.
Color UnpackArgb(std::uint32_t argb);

/// An owned, resizable ARGB picture.
class PixelBuffer {
 public:
  /// An empty picture.
  PixelBuffer() = default;
  /// A black picture of this size.
  PixelBuffer(int width, int height) { Resize(width, height); }

  /// Changes the size; the contents become undefined (black in practice).
  void Resize(int width, int height);
  /// Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }  ///< rows
  /// Fills every pixel with `c` (alpha forced to opaque: the picture is always opaque).
  void Clear(Color c);
  /// Fills the pixels of the integer rectangle [x0, x1) x [y0, y1), clamped to the picture.
  void FillRect(int x0, int y0, int x1, int y1, Color c);

  /// The pixel at (x, y); (0, 0) is the top-left. Must be inside.
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  /// The colour at (x, y), for tests and tools.
  Color ColorAt(int x, int y) const { return UnpackArgb(At(x, y)); }
  /// The pixels of row `y` (0 <= y < height()).
  std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  /// Every pixel, row after row.
  const std::uint32_t* data() const { return pixels_.data(); }
  /// Bytes per row.
  int pitch() const { return width_ * 4; }
  /// A premultiplied picture keeps its alpha as shapes are blended in (a cached layer,
  /// cleared to transparent); the default picture is opaque and drawing keeps it so.
  void SetPremultiplied(bool premultiplied) { premultiplied_ = premultiplied; }
  bool premultiplied() const { return premultiplied_; }  ///< see SetPremultiplied
  /// Every pixel, writable (the compositor fills pictures wholesale).
  std::uint32_t* mutableData() { return pixels_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  bool premultiplied_ = false;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace pf
