// DimmerGraphic: the full-screen shade behind the top popup. Without a hole (or with a
// hole of no size) it draws its whole rectangle like a plain image; with one it draws a
// frame around the hole's rectangle, moved inwards by the margins, in its colour, so the
// thing under the hole stays bright. The game's dimmer builds on it.
#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace pf {

/// Margins of the hole: x left, y top, z right, w bottom, canvas units.
struct UiMargin {
  /// Left, top, right and bottom, in that order.
  float x = 0, y = 0, z = 0, w = 0;
};

/// A shade with an optional hole.
class DimmerGraphic : public Graphic {
 public:
  /// Sprite drawn over the whole rectangle when there is no hole; empty = plain colour.
  std::string texture;
  /// The rectangle to leave open; may be null.
  Ref<RectTransform> hole;
  /// Moves the hole's edges inwards: left + x, top - y, right - z, bottom + w.
  UiMargin margin;

  /// Sets the hole and its margins (the shape is rebuilt every frame anyway).
  void SetHole(Ref<RectTransform> newHole, UiMargin newMargin) {
    hole = newHole;
    margin = newMargin;
  }
  /// The open rectangle in this graphic's local space, or false when the hole is absent,
  /// of no size, or closed by its margins.
  bool HoleRect(const UiRect& rect, UiRect& out);

  void Draw(const UiDrawContext& context, const UiRect& rect) override;

 private:
  SpriteCache texture_;
};

}  // namespace pf
