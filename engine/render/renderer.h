// Renderer: base of the components that draw (sprites, lines, trails, text, figures).
// Each frame the render system asks every active, enabled renderer to add its commands
// to the draw list; the list is then sorted by sorting layer, order and depth. A
// renderer registers itself with the engine's RenderSystem when it is enabled and leaves
// when disabled, so a switched-off renderer costs nothing.
#pragma once

#include <cstddef>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

struct RenderContext;
class RenderSystem;

/// A component that adds draw commands for its object each frame.
class Renderer : public Behaviour, public PointerTransparent {
 public:
  /// Name of the sorting layer (see SortingLayers).
  std::string sortingLayer = "Default";
  /// Order inside the layer; higher draws on top.
  int order = 0;
  /// How this renderer reacts to sprite masks.
  MaskInteraction maskInteraction = MaskInteraction::None;

  /// Adds this frame's commands. Called only while active and enabled.
  virtual void Draw(DrawList& list, const RenderContext& context) = 0;

  /// The key its commands sort by: world space, its layer and order, its transform's z.
  DrawKey MakeKey(const RenderContext& context) const;

  /// Join and leave the render system. A derived renderer that overrides them calls these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  // Layer names are resolved once and again only when the name changes.
  mutable std::string resolvedLayerName_;
  mutable int resolvedLayer_ = -1;
  mutable const void* resolvedFrom_ = nullptr;
  std::size_t renderSlot_ = 0;
  bool registered_ = false;
};

}  // namespace pf
