/*
 * Registers the renderer enums and components with their fields, and turns a SpriteRenderer into
 * at most one draw command per Draw call. Draw copies the component's settings into a SpriteDraw
 * and takes the sprite id from Resolve, which bounds shares, so both work from the same cached
 * lookup. bounds does its own pivot and flip arithmetic to find the world box.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pf {

PF_REGISTER_ENUM(MaskInteraction) {
  return pf::DescribeEnum<MaskInteraction>("MaskInteraction")
      .Value("None", MaskInteraction::None)
      .Value("VisibleInsideMask", MaskInteraction::VisibleInsideMask)
      .Value("VisibleOutsideMask", MaskInteraction::VisibleOutsideMask);
}

PF_REGISTER_ENUM(SpriteDrawMode) {
  return pf::DescribeEnum<SpriteDrawMode>("SpriteDrawMode")
      .Value("Simple", SpriteDrawMode::Simple)
      .Value("Sliced", SpriteDrawMode::Sliced)
      .Value("Tiled", SpriteDrawMode::Tiled);
}

PF_REGISTER_COMPONENT(Renderer) {
  return pf::Describe<Renderer>("Renderer")
      .Field("sortingLayer", &Renderer::sortingLayer)
      .Field("order", &Renderer::order)
      .Field("maskInteraction", &Renderer::maskInteraction);
}

PF_REGISTER_COMPONENT(SpriteRenderer) {
  return pf::Describe<SpriteRenderer>("SpriteRenderer")
      .Inherits<Renderer>()
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Field("materialOffset", &SpriteRenderer::materialOffset);
}

// The cache is keyed by name and library serial, so assigning `sprite` directly is enough to
// switch. It is mutable because the const bounds fills it too.
SpriteId SpriteRenderer::Resolve(const SpriteLibrary& library) const {
  if (resolvedSerial_ != library.serial() || resolvedName_ != sprite) {
    id_ = library.Resolve(sprite);
    resolvedName_ = sprite;
    resolvedSerial_ = library.serial();
  }
  return id_;
}

void SpriteRenderer::Draw(DrawList& list, const RenderContext& context) {
  if (sprite.empty() || color.a <= 0) return;
  SpriteDraw d;
  d.tint = color;
  d.flipX = flipX;
  d.flipY = flipY;
  d.drawMode = drawMode;
  d.size = size;
  d.materialOffset = materialOffset;
  list.AddSprite(MakeKey(context), transform().localToWorld(), Resolve(*context.sprites), d);
}

Bounds2 SpriteRenderer::bounds() const {
  Vec2 min{-0.5f, -0.5f}, max{0.5f, 0.5f};
  const RenderSystem* render = engine().GetSystem<RenderSystem>();
  if (const Sprite* s = render ? render->sprites().Get(Resolve(render->sprites())) : nullptr) {
    const Vec2 drawn = drawMode == SpriteDrawMode::Simple ? s->size : size;
    // The pivot lands on the local origin: pivot (0.5, 0) with a drawn size of 2 x 1 gives min
    // (-1, 0) and max (1, 1).
    min = -Vec2::Scale(s->pivot, drawn);
    max = min + drawn;
  } else if (drawMode != SpriteDrawMode::Simple) {
    min = size * -0.5f;
    max = size * 0.5f;
  }
  // Mirroring about the origin negates both edges, and the swap keeps min below max: -0.25..0.75
  // becomes -0.75..0.25.
  if (flipX) std::swap(min.x, max.x), min.x = -min.x, max.x = -max.x;
  if (flipY) std::swap(min.y, max.y), min.y = -min.y, max.y = -max.y;
  const Affine2& m = transform().localToWorld();
  // All four corners are needed because under rotation any of them can be the extreme; a unit
  // square turned 45 degrees gives a box about 1.41 wide.
  const Vec2 corners[4] = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace pf
