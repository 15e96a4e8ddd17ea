// RenderContext: what a renderer, figure painter or draw source may need while it adds
// its commands for a frame: the main camera's mapping, the target, the art, the sorting
// layers, text measuring and the clocks. Built by the render system each frame and
// passed by reference; nothing in it outlives the call.
#pragma once

#include "engine/core/vec2.h"
#include "engine/render/screen_rect.h"
#include "engine/scene/transform.h"

namespace pf {

class Camera;
class FontCache;
class SortingLayers;
class SpriteLibrary;

/// One frame's drawing facts.
struct RenderContext {
  /// The main camera; null when the scene has none (world commands then draw nothing).
  const Camera* camera = nullptr;
  /// World units to window pixels through the main camera.
  Affine2 worldToScreen;
  /// Window pixels per world unit through the main camera.
  float pixelsPerUnit = 1;
  /// Where the world is shown (the letter-boxed part of the window), in window pixels.
  ScreenRect viewport;
  /// The whole target, in pixels.
  Vec2 targetSize;
  const SpriteLibrary* sprites = nullptr;
  const SortingLayers* sortingLayers = nullptr;
  /// Text measuring for layout; never null while the render system draws.
  FontCache* fonts = nullptr;
  /// Scaled and real seconds since start (for effects that animate while drawing).
  double time = 0;
  double unscaledTime = 0;
};

}  // namespace pf
