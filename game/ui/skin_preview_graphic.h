// SkinPreviewGraphic: draws the figure of the SkeletonGraphic on the same object inside
// its interface rectangle, through the figure painters (the hero painter for the store's
// previews), so a skin preview on the canvas moves and re-colours as its skeleton is
// told. The figure is scaled to fit the rectangle and stands on its bottom edge.
#pragma once

#include "engine/ui/graphic.h"

namespace pinfall {

/// Canvas graphic for a SkeletonGraphic's figure.
class SkinPreviewGraphic final : public pf::Graphic {
 public:
  SkinPreviewGraphic() { raycastTarget = false; }
  void Draw(const pf::UiDrawContext& context, const pf::UiRect& rect) override;

 private:
  bool reported_ = false;
};

}  // namespace pinfall
