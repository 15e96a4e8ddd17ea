// Camera: the orthographic view of the world. It looks down from its object's position
// (rotation and scale of the object are ignored), shows `size` world units above and
// below its centre and as much sideways as the aspect of its pixel rect allows. The
// render system draws through the main camera; the pointer ray caster uses ScreenToWorld
// to find what a touch hits.
//
// Pixel rect: where the camera's picture lands in the window. While a RenderSystem runs it
// is the system's letter-boxed viewport; without one (tests, tools) it is the rect given
// to SetPixelRect, by default the 540 x 960 portrait window.
#pragma once

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/screen_rect.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"
#include "engine/scene/transform.h"

namespace pf {

class World;

/// An orthographic camera component.
class Camera final : public Behaviour, public PointerTransparent {
 public:
  /// Half the visible height, in world units.
  float size = 6.4f;
  /// When positive, a target narrower than this half-width at `size` shows more height
  /// instead of cutting the sides: the effective half-height becomes keepHalfWidth / aspect.
  /// (The game's fit keeps the 9:16 play area, half-width 3.6, on tall phones.)
  float keepHalfWidth = 0;
  /// What the viewport is cleared to before the world is drawn.
  Color backgroundColor = Color::FromRgb(0x8FD3F4);

  /// The camera the game draws through: the first active, enabled camera whose object is
  /// tagged "MainCamera", else the first active, enabled camera; null when there is none.
  static Camera* main();
  /// The same lookup in a given world.
  static Camera* Main(const World& world);

  /// The window-pixel rect this camera draws into (see the header comment).
  ScreenRect pixelRect() const;
  /// Sets the pixel rect used when no RenderSystem is running.
  void SetPixelRect(const ScreenRect& rect) { pixelRect_ = rect; }
  /// Width over height of the pixel rect (1 for an empty rect).
  float aspect() const;
  /// The half-height actually shown: `size`, widened by keepHalfWidth on narrow targets.
  float orthographicSize() const;
  /// Half the visible width and height, in world units.
  Vec2 halfExtents() const;
  /// Window pixels per world unit.
  float pixelsPerUnit() const;

  /// A window pixel (origin top-left, y down) to the world point under it.
  Vec2 ScreenToWorld(Vec2 windowPixel) const;
  /// A world point to the window pixel it appears at.
  Vec2 WorldToScreen(Vec2 world) const;
  /// The matrix WorldToScreen applies (world units to window pixels).
  Affine2 WorldToScreenMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ScreenRect pixelRect_{0, 0, 540, 960};
};

/// The centred rect of a window (w x h pixels) the game shows, with black bars where the
/// window is wider than `maxAspect` or narrower than `minAspect` (width over height).
/// Aspects between them use the whole window; the camera's fit handles narrow ones.
ScreenRect FitViewport(float windowWidth, float windowHeight, float minAspect, float maxAspect);

}  // namespace pf
