// CommandSignature: a 64-bit fingerprint of everything about a draw command that decides
// its pixels: what it draws, where it lands on the target (its transform into pixels and
// its clip), how it is painted, and the points, text or sprite it refers to. Two commands
// with equal signatures rasterize to the same pixels, which is what lets the frame
// compositor reuse a picture of a run of commands instead of drawing them again.
#pragma once

#include <cstdint>

#include "engine/render/draw_list.h"

namespace pf {

/// Incremental 64-bit hash of plain values (floats by their bits).
class SignatureHash {
 public:
  /// Mixes in 32 bits.
  void Add(std::uint32_t v) {
    state_ ^= v;
    state_ *= 0x100000001B3ull;
    state_ ^= state_ >> 29;
  }
  /// Mixes in a float's bits (0 and -0 alike).
  void Add(float v);
  /// Mixes in 64 bits.
  void Add64(std::uint64_t v) {
    Add(static_cast<std::uint32_t>(v));
    Add(static_cast<std::uint32_t>(v >> 32));
  }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }                              ///< both coordinates
  void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }  ///< all four channels
  void Add(const Affine2& m);                                           ///< all six entries
  /// The hash so far.
  std::uint64_t value() const { return state_ ^ (state_ >> 31); }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325ull;
};

/// The fingerprint of `command` from `list`, drawn through `toPixels` (its transform
/// already carried into target pixels) and clipped to `clip` (target pixels).
std::uint64_t CommandSignature(const DrawList& list, const DrawCommand& command, const Affine2& toPixels,
                               const ScreenRect& clip);

}  // namespace pf
