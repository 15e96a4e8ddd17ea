// RectTransform: the layout rectangle of an interface object, beside its Transform. The
// Transform still holds the hierarchy, the sibling order (later siblings draw on top),
// the rotation and the scale; the RectTransform says where the object's rectangle sits in
// its parent's: anchors (fractions of the parent rectangle), a pivot (a fraction of its
// own), a size delta and an anchored position, all in canvas units (y up).
//
//   anchor points:  parent.min + anchorMin * parent.size  and  ... anchorMax ...
//   size:           (anchor max point - anchor min point) + sizeDelta
//   pivot position: lerp(anchor min point, anchor max point, pivot) + anchoredPosition
//
// The canvas writes the pivot position into the Transform's local position every layout
// pass, so code that moves the Transform (tweens, the animator) and code that sets
// anchoredPosition both work: a change made to the Transform since the last pass is taken
// over into anchoredPosition, unless anchoredPosition itself was changed meanwhile.
#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace pf {

class Canvas;
class GameObject;

/// An axis-aligned rectangle in canvas units (y up): `x`, `y` its lower-left corner.
struct UiRect {
  /// Lower-left corner and size, canvas units.
  float x = 0, y = 0, w = 0, h = 0;
  /// Corners, size and centre.
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + w, y + h}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  /// True for points inside or on the edge.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const UiRect&) const = default;
};

/// Layout data of an interface object. Public fields are the loadable ones; change them
/// freely, the next layout pass (or any geometry query below) uses them.
class RectTransform final : public Component {
 public:
  /// Lower-left and upper-right anchors, fractions of the parent rectangle.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point the object turns and scales about, a fraction of its own rectangle.
  Vec2 pivot{0.5f, 0.5f};
  /// Size added to the distance between the anchor points (the size itself when both
  /// anchors are the same point), canvas units.
  Vec2 sizeDelta{100, 100};
  /// The pivot's offset from its anchor reference point, canvas units.
  Vec2 anchoredPosition{0, 0};

  /// The object's RectTransform, added when it has none.
  static RectTransform& Ensure(GameObject& object);

  /// Own rectangle relative to the pivot (x, y = -pivot * size), canvas units.
  UiRect rect() const;
  /// The same, laid out in a given parent rectangle (what the canvas pass uses).
  UiRect RectIn(const UiRect& parent) const;
  /// The parent's rectangle as this one is laid out in (a zero rect without a parent).
  UiRect parentRect() const;
  /// The lower-left corner's offset from the lower-left anchor point, and the upper-right
  /// corner's from the upper-right anchor point, canvas units.
  Vec2 offsetMin() const;
  /// See offsetMin.
  Vec2 offsetMax() const;
  /// Moves the corners, keeping the anchors (how a stretched panel gets its margins).
  void SetOffsets(Vec2 min, Vec2 max);
  /// Sets the size along x (axis 0) or y (axis 1), keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// Brings the Transform's local position in line with the layout (see the header), given
  /// the parent's rectangle. The canvas calls it top-down every pass.
  void Sync(const UiRect& parent);
  /// Lays out this object and its ancestors now, so the queries below see this frame's
  /// values even before the canvas pass.
  void SyncUpwards();

  /// The matrix from this object's local space (pivot at the origin) into its canvas's
  /// space (canvas centre at the origin, y up). Syncs upwards first.
  Affine2 LocalToCanvas();
  /// The four corners (lower-left, upper-left, upper-right, lower-right) in canvas space.
  void GetCanvasCorners(Vec2 out[4]);
  /// The four corners on the game screen (pixels, y up); needs a canvas above.
  void GetScreenCorners(Vec2 out[4]);
  /// The pivot's position on the game screen; needs a canvas above.
  Vec2 ScreenPosition();
  /// A game-screen point in this object's local space; false without a canvas above.
  bool ScreenToLocal(Vec2 screen, Vec2& local);
  /// True when the game-screen point lies inside this rectangle.
  bool ContainsScreenPoint(Vec2 screen);
  /// The root canvas above this object (null when it is not under one).
  Canvas* canvas() const;

 private:
  friend class Canvas;
  Vec2 AnchorReference(const UiRect& parent) const;
  Vec2 writtenLocal_{0, 0};
  Vec2 writtenAnchored_{0, 0};
};

}  // namespace pf
