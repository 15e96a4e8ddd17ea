// WorldGridOverlay: a grid in world units over the level, with the coordinates under the
// pointer, so a level designer can read positions off the screen for the scene file. F4
// toggles it; it starts hidden. Lines every unit, stronger every five, the axes strongest.
#pragma once

#include "engine/core/vec2.h"
#include "engine/render/draw_source.h"
#include "engine/time/engine_system.h"

namespace pf {
class Engine;
class RenderSystem;
}  // namespace pf

namespace pinfall {

/// An engine system that reads the toggle key and a draw source that draws the grid.
class WorldGridOverlay final : public pf::EngineSystem, public pf::DrawSource {
 public:
  /// Registers with `render` as a draw source; removes itself when destroyed.
  WorldGridOverlay(pf::Engine& engine, pf::RenderSystem& render);
  ~WorldGridOverlay() override;
  WorldGridOverlay(const WorldGridOverlay&) = delete;
  WorldGridOverlay& operator=(const WorldGridOverlay&) = delete;

  void ProcessInput() override;
  void CollectDraws(pf::DrawList& list, const pf::RenderContext& context) override;
  bool visible() const { return visible_; }

  /// The label shown under the pointer for a world point: "x 1.25  y -0.50".
  static void FormatCoordinates(pf::Vec2 world, char (&out)[48]);

 private:
  pf::Engine& engine_;
  pf::RenderSystem& render_;
  bool visible_ = false;
};

}  // namespace pinfall
