// WaterSurface: a body of still water drawn as a box of `size` whose colour runs from
// `bottomColor` at its floor to `topColor` at its surface, with a light surface line.
// Its body is whatever collider the object carries (usually a trigger box of the same
// size, tagged "Water"). Colour changes show once RefreshColors is called, as with a
// mesh whose vertex colours are rebuilt; that is what colour animators drive.
#pragma once

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/renderer.h"

namespace pf {

class TypeDescription;

/// A water surface drawing. Main thread only.
class WaterSurface final : public Renderer {
 public:
  /// Width and depth, local units, centred on the object.
  Vec2 size{2.0f, 1.0f};
  /// Colour at the surface and at the floor (editor-set; shown after RefreshColors).
  Color topColor{0.35f, 0.7f, 1.0f, 0.7f};
  Color bottomColor{0.1f, 0.3f, 0.75f, 0.85f};

  /// Sets the colours; they show after RefreshColors.
  void SetTopColor(Color c) { topColor = c; }
  void SetBottomColor(Color c) { bottomColor = c; }
  /// Rebuilds the drawn colours from topColor and bottomColor.
  void RefreshColors();
  /// The colours being drawn now.
  Color meshTopColor() const { return meshTop_; }
  Color meshBottomColor() const { return meshBottom_; }

  /// Takes the loaded colours.
  void OnCreate() override;
  /// Adds the gradient box and its surface line.
  void Draw(DrawList& list, const RenderContext& context) override;

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 private:
  Color meshTop_;
  Color meshBottom_;
};

}  // namespace pf
