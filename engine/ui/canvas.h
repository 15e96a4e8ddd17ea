// Canvas: the root of an interface tree, drawn on the game screen above the world. Its
// layout space is a reference resolution (720 x 1280 portrait) scaled to the game view:
// by default the whole reference area always fits and the canvas grows along the other
// axis, so a tall phone gets a taller canvas and a wide window a wider one, and anchored
// bars stay at the screen's edges. Canvas space has its origin at the canvas centre, y up.
//
// The canvas owns its object's RectTransform (sized to the canvas every pass). Several
// root canvases draw in `sortingOrder`; a canvas below another canvas is an ordinary part
// of that one's tree. Canvases need a UiSystem in the engine to be drawn and hit (it takes
// over canvases enabled before it was added).
#pragma once

#include <cstdint>

#include "engine/core/vec2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"

namespace pf {

class RectTransform;

/// How the reference resolution is fitted to the game view.
enum class CanvasScaleMode : std::uint8_t {
  /// The reference area fits whole (scale = the smaller of width and height ratios).
  Expand,
  /// Blends between matching the width (0) and the height (1) by `matchWidthOrHeight`,
  /// in log space as designers expect.
  MatchWidthOrHeight,
};

/// A root of interface objects.
class Canvas final : public Behaviour, public PointerTransparent {
 public:
  /// Layout size the interface was designed at, canvas units.
  Vec2 referenceResolution{720, 1280};
  /// How the reference resolution is fitted to the view.
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  /// 0 = match the width, 1 = match the height (MatchWidthOrHeight only).
  float matchWidthOrHeight = 0.5f;
  /// Root canvases draw in ascending order and are hit in descending order.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit for the current view.
  float scaleFactor() const;
  /// The canvas size in canvas units for the current view.
  Vec2 size() const { return size_; }
  /// True when no canvas is above this one.
  bool isRootCanvas() const;
  /// Canvas space to game screen pixels (y up) and back.
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  /// Game screen pixels to canvas space.
  Vec2 ScreenToCanvas(Vec2 screenPoint) const;
  /// Re-reads the view and sizes the root rectangle (done by every layout pass).
  void UpdateRootRect();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scale_ = 0.75f;
  Vec2 size_{720, 1280};
  Vec2 viewSize_{540, 960};
};

}  // namespace pf
