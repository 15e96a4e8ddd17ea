/*
 * Builds the sort key that places a renderer's commands in the draw list, and joins or leaves the
 * engine's RenderSystem as the component is switched on and off; an engine without that system is
 * skipped.
 */
#include "engine/render/renderer.h"

#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"

namespace pf {

DrawKey Renderer::MakeKey(const RenderContext& context) const {
  // The cached index also depends on which layer table gave it; with no table the index is 0.
  if (resolvedFrom_ != context.sortingLayers || resolvedLayer_ < 0 || resolvedLayerName_ != sortingLayer) {
    resolvedLayer_ = context.sortingLayers ? context.sortingLayers->IndexOf(sortingLayer) : 0;
    resolvedLayerName_ = sortingLayer;
    resolvedFrom_ = context.sortingLayers;
  }
  DrawKey key;
  key.space = DrawSpace::World;
  key.sortingLayer = resolvedLayer_;
  key.order = order;
  key.depth = transform().z();
  key.mask = maskInteraction;
  return key;
}

void Renderer::OnEnable() {
  if (RenderSystem* render = engine().GetSystem<RenderSystem>()) render->Register(*this);
}

void Renderer::OnDisable() {
  if (RenderSystem* render = engine().GetSystem<RenderSystem>()) render->Unregister(*this);
}

}  // namespace pf
