// Graphic: the base of everything the canvas draws (images, labels, the dimmer, and
// whatever other engines draw on the canvas, such as figure painters). A graphic draws its
// object's rectangle in canvas order (parents before children, earlier siblings first)
// and, as a raycast target, is what the pointer hits. Graphics never take pointer events
// themselves: the press passes to the nearest object above that does (a button).
#pragma once

#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace pf {

class SpriteLibrary;

/// What a graphic draws with. Built by the canvas pass for each graphic.
struct UiDrawContext {
  /// The frame's list; never null during Draw.
  DrawList* list = nullptr;
  /// The sprites to look names up in; may be null (sprites then draw as placeholders).
  const SpriteLibrary* sprites = nullptr;
  /// Screen space, the canvas's order.
  DrawKey key;
  /// From the graphic's local space (canvas units, pivot at the origin, y up) to window
  /// pixels (y down).
  Affine2 toWindow;
  /// Window pixels per local unit (the canvas scale times the object's scale).
  float pixelScale = 1;
  /// Product of the canvas groups' alphas above and at the object.
  float alpha = 1;
};

/// Base of canvas graphics.
class Graphic : public Behaviour, public PointerTransparent {
 public:
  /// Base colour (multiplies a sprite's own colours).
  Color color = Color::White();
  /// Whether the pointer can hit this graphic (a label over a button usually cannot).
  bool raycastTarget = true;

  /// The colour a button or toggle multiplies in for its pressed or disabled look.
  void SetTransitionTint(Color tint) { tint_ = tint; }
  /// The tint last set by SetTransitionTint (white when none).
  Color transitionTint() const { return tint_; }
  /// color × transition tint, with alpha also times `groupAlpha`.
  Color DrawColor(float groupAlpha) const;

  /// Adds this graphic's commands for its rectangle `rect` (local, canvas units).
  virtual void Draw(const UiDrawContext& context, const UiRect& rect) = 0;
  /// Whether a hit at `local` (inside `rect`) counts; a frame with a hole can refuse.
  virtual bool IsRaycastLocationValid(Vec2 local, const UiRect& rect) const { return true; }

  /// Gives the object a RectTransform; derived graphics that override it call it first.
  void OnCreate() override;

 private:
  Color tint_ = Color::White();
};

}  // namespace pf
