/*
 * Folds a draw command into one running hash, field by field in a fixed order. The fields shared
 * by all operations go in first, then the switch adds the data that particular operations keep in
 * the list's shared buffers. That data is hashed by content and not by its offset, so the same
 * shape recorded elsewhere in another frame's buffers still matches.
 */
#include "engine/render/command_signature.h"

#include <bit>

namespace pf {

// Zero and minus zero compare equal but differ in their sign bit, so both are hashed as plain
// zero.
void SignatureHash::Add(float v) { Add(std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v)); }

void SignatureHash::Add(const Affine2& m) { Add(m.a), Add(m.b), Add(m.c), Add(m.d), Add(m.tx), Add(m.ty); }

std::uint64_t CommandSignature(const DrawList& list, const DrawCommand& command, const Affine2& toPixels,
                               const ScreenRect& clip) {
  SignatureHash h;
  // Packs the small fields into separate bits of one word. A closed, round-capped polyline in
  // screen space without a mask gives 0x04010003.
  h.Add((static_cast<std::uint32_t>(command.op) << 24) | (static_cast<std::uint32_t>(command.key.space) << 16) |
        (static_cast<std::uint32_t>(command.key.mask) << 8) | (static_cast<std::uint32_t>(command.fillRule) << 4) |
        (static_cast<std::uint32_t>(command.cap) << 1) | (command.closed ? 1u : 0u));
  // The resolved clip and matrix stand in for the command's clip index and own transform. Sorting
  // layer, order and depth are left out, as they decide when a command draws, not what it draws.
  h.Add(clip.x), h.Add(clip.y), h.Add(clip.w), h.Add(clip.h);
  h.Add(toPixels);
  const Paint& p = command.paint;
  h.Add(static_cast<std::uint32_t>(p.kind));
  h.Add(p.color), h.Add(p.color2), h.Add(p.from), h.Add(p.to), h.Add(p.period), h.Add(p.duty), h.Add(p.offset);
  h.Add(command.stroke.color), h.Add(command.stroke.width);
  h.Add(command.a), h.Add(command.b), h.Add(command.radius), h.Add(command.endWidth);
  switch (command.op) {
    case DrawOp::Path:
    case DrawOp::Polyline: {
      h.Add(command.count);
      const Vec2* points = list.points().data() + command.first;
      for (std::uint32_t i = 0; i < command.count; ++i) h.Add(points[i]);
      h.Add(command.contourCount);
      for (std::uint32_t i = 0; i < command.contourCount; ++i) h.Add(list.contourEnds()[command.firstContour + i]);
      break;
    }
    case DrawOp::Sprite: {
      const SpriteDraw& d = command.spriteDraw;
      h.Add(static_cast<std::uint32_t>(command.sprite.index));
      h.Add(d.tint);
      // Flips take bits 0 and 1 and the draw mode starts at bit 2, so a tiled sprite flipped in x
      // gives 9.
      h.Add((d.flipX ? 1u : 0u) | (d.flipY ? 2u : 0u) | (static_cast<std::uint32_t>(d.drawMode) << 2));
      h.Add(d.size), h.Add(d.borderScale), h.Add(d.materialOffset);
      break;
    }
    case DrawOp::Text: {
      const TextStyle& t = command.text;
      h.Add(t.size), h.Add(t.color), h.Add(t.wrapWidth);
      h.Add((static_cast<std::uint32_t>(t.align) << 8) | (static_cast<std::uint32_t>(t.baseline) << 1) |
            (t.bold ? 1u : 0u));
      h.Add(command.count);
      const char* text = list.text().data() + command.first;
      for (std::uint32_t i = 0; i < command.count; ++i)
        h.Add(static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])));
      break;
    }
    case DrawOp::Picture: h.Add(static_cast<std::uint32_t>(command.picture.index)); break;
    case DrawOp::Field: {
      // The grid's shape is already in through command.a, so twelve equal values laid out 4 x 3
      // and 3 x 4 differ.
      h.Add(command.count);
      const float* values = list.fieldValues().data() + command.first;
      for (std::uint32_t i = 0; i < command.count; ++i) h.Add(values[i]);
      for (std::uint32_t i = 0; i < command.contourCount; ++i) {
        const FieldBand& band = list.fieldBands()[command.firstContour + i];
        h.Add(band.level), h.Add(band.cut), h.Add(band.color);
      }
      break;
    }
    default: break;
  }
  return h.value();
}

}  // namespace pf
