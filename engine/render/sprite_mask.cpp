/*
 * Puts a mask area into the frame's draw list: the named sprite's shapes, or a rectangle of `size`
 * centred on the object when there is no usable sprite.
 */
#include "engine/render/sprite_mask.h"

#include "engine/data/component_registry.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/transform.h"

namespace pf {

PF_REGISTER_COMPONENT(SpriteMask) {
  return pf::Describe<SpriteMask>("SpriteMask").Field("sprite", &SpriteMask::sprite).Field("size", &SpriteMask::size);
}

void SpriteMask::Draw(DrawList& list, const RenderContext& context) {
  const Affine2& m = transform().localToWorld();
  if (sprite.empty()) {
    list.AddMaskRect(DrawSpace::World, m, size * -0.5f, size * 0.5f);
    return;
  }
  // The id is cached between frames, so the name is looked up again only when it or the library
  // has changed.
  if (resolvedSerial_ != context.sprites->serial() || resolvedName_ != sprite) {
    id_ = context.sprites->Resolve(sprite);
    resolvedName_ = sprite;
    resolvedSerial_ = context.sprites->serial();
  }
  if (id_.IsValid()) list.AddMask(DrawSpace::World, m, id_);
  else list.AddMaskRect(DrawSpace::World, m, size * -0.5f, size * 0.5f);
}

}  // namespace pf
