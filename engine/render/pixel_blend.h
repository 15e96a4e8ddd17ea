// Pixel blending shared by the fills that write into a PixelBuffer: a straight colour
// (channels 0..255, alpha 0..1) moved into a packed 0xAARRGGBB pixel by a coverage share.
// An opaque target stays opaque; a premultiplied one (a cached layer that starts
// transparent) gains alpha as shapes land on it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/color.h"

namespace pf {

/// A straight-alpha colour ready for blending: channels in 0..255, alpha in 0..1.
struct Rgba {
  float r, g, b, a;
};

/// A colour clamped and scaled for blending.
inline Rgba ToRgba(const Color& c) {
  return {std::clamp(c.r, 0.0f, 1.0f) * 255.0f, std::clamp(c.g, 0.0f, 1.0f) * 255.0f,
          std::clamp(c.b, 0.0f, 1.0f) * 255.0f, std::clamp(c.a, 0.0f, 1.0f)};
}

/// The opaque pixel of a colour (its alpha ignored).
inline std::uint32_t OpaquePixel(const Rgba& c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(c.r + 0.5f) << 16) | (static_cast<std::uint32_t>(c.g + 0.5f) << 8) |
         static_cast<std::uint32_t>(c.b + 0.5f);
}

/// `src` over an opaque pixel by `alpha` (0..1).
inline void Blend(std::uint32_t& dst, const Rgba& src, float alpha) {
  const float dr = static_cast<float>((dst >> 16) & 0xFF);
  const float dg = static_cast<float>((dst >> 8) & 0xFF);
  const float db = static_cast<float>(dst & 0xFF);
  const auto r = static_cast<std::uint32_t>(dr + (src.r - dr) * alpha + 0.5f);
  const auto g = static_cast<std::uint32_t>(dg + (src.g - dg) * alpha + 0.5f);
  const auto b = static_cast<std::uint32_t>(db + (src.b - db) * alpha + 0.5f);
  dst = 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

/// "Over" into a premultiplied picture that starts transparent (a cached layer). Colour
/// and alpha move toward the source alike, so compositing the layer later over an opaque
/// frame gives what blending each shape into that frame would have, within rounding.
inline void BlendPremultiplied(std::uint32_t& dst, const Rgba& src, float alpha) {
  const float keep = 1.0f - alpha;
  const float da = static_cast<float>(dst >> 24);
  const float dr = static_cast<float>((dst >> 16) & 0xFF);
  const float dg = static_cast<float>((dst >> 8) & 0xFF);
  const float db = static_cast<float>(dst & 0xFF);
  const auto a = static_cast<std::uint32_t>(da * keep + 255.0f * alpha + 0.5f);
  const auto r = static_cast<std::uint32_t>(dr * keep + src.r * alpha + 0.5f);
  const auto g = static_cast<std::uint32_t>(dg * keep + src.g * alpha + 0.5f);
  const auto b = static_cast<std::uint32_t>(db * keep + src.b * alpha + 0.5f);
  dst = (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

/// `src` over `count` pixels by one `alpha` (0..1): the loop of full-screen fades and
/// dimmers, in 8-bit fixed point so the compiler can run it several pixels at a time.
/// Within one step of Blend and BlendPremultiplied.
template <bool kPremultiplied>
inline void BlendSpan(std::uint32_t* out, int count, const Rgba& src, float alpha) {
  const auto k = static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 256.0f + 0.5f);
  const std::uint32_t keep = 256 - k;
  const std::uint32_t r = static_cast<std::uint32_t>(src.r + 0.5f) * k + 128;
  const std::uint32_t g = static_cast<std::uint32_t>(src.g + 0.5f) * k + 128;
  const std::uint32_t b = static_cast<std::uint32_t>(src.b + 0.5f) * k + 128;
  const std::uint32_t a = 255 * k + 128;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t d = out[i];
    const std::uint32_t nr = (((d >> 16) & 0xFF) * keep + r) >> 8;
    const std::uint32_t ng = (((d >> 8) & 0xFF) * keep + g) >> 8;
    const std::uint32_t nb = ((d & 0xFF) * keep + b) >> 8;
    const std::uint32_t na = kPremultiplied ? ((d >> 24) * keep + a) >> 8 : 0xFFu;
    out[i] = (na << 24) | (nr << 16) | (ng << 8) | nb;
  }
}

}  // namespace pf
