// SpriteMask: an area, shaped like a sprite or a plain rectangle, that renderers set to
// VisibleInsideMask or VisibleOutsideMask respect (a portal hides the half of a character
// that went in; a pipe shows lava only inside it). The masks of a frame combine into one
// area; the mask itself is never drawn.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/vec2.h"
#include "engine/render/renderer.h"

namespace pf {

/// A mask component.
class SpriteMask final : public Renderer {
 public:
  /// Sprite whose shapes form the mask; empty uses the rectangle of `size` around the
  /// object's origin instead.
  std::string sprite;
  Vec2 size{1, 1};  ///< the rectangle's size, world units at scale 1

  /// Adds the mask shape.
  void Draw(DrawList& list, const RenderContext& context) override;

 private:
  mutable SpriteId id_;
  mutable std::string resolvedName_;
  mutable std::uint64_t resolvedSerial_ = 0;
};

}  // namespace pf
