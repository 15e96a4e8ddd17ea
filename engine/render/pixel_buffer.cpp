/*
 * Holds the pixels as packed 32-bit values and converts them to and from float colours; both fills
 * pack their colour once and write it as opaque.
 */
#include "engine/render/pixel_buffer.h"

#include <algorithm>
#include <cmath>

namespace pf {

std::uint32_t PackArgb(Color c) {
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (channel(c.a) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

Color UnpackArgb(std::uint32_t argb) {
  return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
          ((argb >> 24) & 0xFF) / 255.0f};
}

void PixelBuffer::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Overwrites every pixel even when the size is unchanged, so the picture must be drawn again
  // afterwards.
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
}

void PixelBuffer::Clear(Color c) {
  c.a = 1.0f;
  std::fill(pixels_.begin(), pixels_.end(), PackArgb(c));
}

void PixelBuffer::FillRect(int x0, int y0, int x1, int y1, Color c) {
  // A rectangle wholly to the left, say from -5 to -2, clamps to 0 and 0 and fills nothing.
  x0 = std::clamp(x0, 0, width_);
  x1 = std::clamp(x1, 0, width_);
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, 0, height_);
  c.a = 1.0f;
  const std::uint32_t v = PackArgb(c);
  for (int y = y0; y < y1; ++y) std::fill(Row(y) + x0, Row(y) + x1, v);
}

}  // namespace pf
