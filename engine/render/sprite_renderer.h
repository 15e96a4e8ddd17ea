// SpriteRenderer: draws one sprite of the art library at its object's transform, tinted,
// flipped, and either at its natural size or sliced or tiled to a size of its own. Its
// stripe patterns (the second material of chains and ropes) scroll with materialOffset.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/renderer.h"

namespace pf {

/// An axis-aligned box in world units.
struct Bounds2 {
  Vec2 center;  ///< middle of the box
  Vec2 size;    ///< width and height
};

/// The sprite component.
class SpriteRenderer final : public Renderer {
 public:
  /// Name of the sprite in the art library; empty draws nothing, unknown draws a magenta
  /// placeholder (and is logged once).
  std::string sprite;
  /// Tint multiplied into every colour of the sprite (its alpha fades it).
  Color color = Color::White();
  bool flipX = false;  ///< mirrored across the pivot (facing)
  bool flipY = false;  ///< upside down across the pivot
  /// Simple, sliced or tiled.
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Local size for Sliced and Tiled drawing.
  Vec2 size{1, 1};
  /// Scroll of the sprite's stripe patterns, in pattern periods (a texture offset).
  Vec2 materialOffset{0, 0};

  /// Changes the sprite by name.
  void SetSprite(std::string name) { sprite = std::move(name); }

  /// The world box the sprite covers now (its transform applied to its drawn rectangle).
  /// Without a render system (no art loaded) a unit box at the object's position.
  Bounds2 bounds() const;

  /// Adds the sprite command.
  void Draw(DrawList& list, const RenderContext& context) override;

 private:
  SpriteId Resolve(const class SpriteLibrary& library) const;
  mutable SpriteId id_;
  mutable std::string resolvedName_;
  mutable std::uint64_t resolvedSerial_ = 0;
};

}  // namespace pf
