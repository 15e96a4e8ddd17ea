// FluidRenderer: draws the live particles of the FluidEmitter on its object as one merged
// blob. The particles are splatted into a density field on a grid a little finer than
// their radius, and the field itself is drawn (one command, one pass over the pixels the
// fluid covers): where it is lowest, a blob grown by `outlineWidth`, the outline; above
// the body's level the body; where the fluid is deep, an inner band in `coreColor`
// (lava's glow, water's sheen). The outline fills only the band outside the body, so an
// edge pixel is blended once. Overlapping particles melt into one shape with one edge, a
// translucent fluid is not darker where particles crowd, and the cost follows the area of
// fluid on screen, not the number of particles. Presets give lava, water and stone their
// looks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/renderer.h"

namespace pf {

class TypeDescription;

/// Looks a level designer picks from; Custom keeps the colours given.
enum class FluidLook : std::uint8_t { Custom = 0, Lava = 1, Water = 2, Stone = 3 };

/// The blob drawing of one fluid. Main thread only; draws while active and enabled.
class FluidRenderer final : public Renderer {
 public:
  /// A preset; anything but Custom overwrites the colours below when it starts.
  FluidLook look = FluidLook::Custom;
  /// Body, edge and core colours (alpha is honoured: water is see-through).
  Color color{0.95f, 0.35f, 0.1f, 1.0f};
  Color outlineColor{0.6f, 0.12f, 0.05f, 1.0f};
  Color coreColor{1.0f, 0.75f, 0.2f, 1.0f};
  /// Disc radius as a multiple of the particle radius (above 1 so neighbours merge).
  float blobScale = 2.0f;
  /// Outline thickness, world units (0: none).
  float outlineWidth = 0.035f;
  /// Core disc radius as a share of the body disc (0: no core pass).
  float coreScale = 0.72f;

  /// Applies the preset's colours.
  void OnStart() override;
  /// Adds the field of the live particles, with its outline, body and core bands.
  void Draw(DrawList& list, const RenderContext& context) override;

  /// The colours of a preset (Custom returns the renderer's defaults).
  static void LookColors(FluidLook look, Color& body, Color& outline, Color& core);

  /// What the scene loader knows of this type (used by its registration).
  static TypeDescription Description();

 private:
  void BuildField(float blobRadius);
  std::vector<Vec2> centres_;   // this frame's live particles (kept for its capacity)
  std::vector<float> field_;    // density at the grid nodes
  int columns_ = 0, rows_ = 0;  // grid nodes
  Vec2 origin_;                 // world position of node (0, 0)
  float cell_ = 0;              // node spacing, world units
};

}  // namespace pf
