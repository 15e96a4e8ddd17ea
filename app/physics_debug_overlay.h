// PhysicsDebugOverlay: the collider outlines drawn over the world in the window build, so a
// level designer can see what the physics sees. F3 toggles it; it starts hidden.
#pragma once

#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/render/draw_source.h"
#include "engine/time/engine_system.h"

namespace pf {
class Engine;
class RenderSystem;
}  // namespace pf

namespace pinfall {

/// An engine system that reads the toggle key and a draw source that draws the outlines.
class PhysicsDebugOverlay final : public pf::EngineSystem, public pf::DrawSource {
 public:
  /// Registers with `render` as a draw source; removes itself when destroyed.
  PhysicsDebugOverlay(pf::Engine& engine, pf::RenderSystem& render);
  ~PhysicsDebugOverlay() override;

  void ProcessInput() override;
  void CollectDraws(pf::DrawList& list, const pf::RenderContext& context) override;
  bool visible() const { return visible_; }

 private:
  pf::Engine& engine_;
  pf::RenderSystem& render_;
  std::vector<pf::DebugLine> lines_;  // reused frame to frame
  bool visible_ = false;
};

}  // namespace pinfall
