// RopeRenderer: draws the RopeSimulation on its own object as a twisted rope or as a
// chain of links, through the simulation's current points (world units). Without a
// simulation, or before it has started, it draws nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/renderer.h"
#include "engine/scene/ref.h"

namespace pf {

class RopeSimulation;

/// How a rope is drawn.
enum class RopeLook : std::uint8_t {
  Rope,   ///< a thick cord with twist marks along it
  Chain,  ///< oval links, every other one seen edge-on
};

/// The rope's look.
class RopeRenderer final : public Renderer {
 public:
  /// Cord or chain.
  RopeLook look = RopeLook::Rope;
  /// Thickness of the cord, or the links' width, in world units.
  float width = 0.08f;
  /// Cord (or link) colour and the darker edge or twist colour.
  Color color = Color::FromRgb(0xB98A4E);
  Color color2 = Color::FromRgb(0x6B4A22);
  /// Twist spacing, or the length of one link, in world units.
  float period = 0.16f;

  /// Adds the rope's commands (world space) through the simulation's points.
  void Draw(DrawList& list, const RenderContext& context) override;

 private:
  void DrawRope(DrawList& list, const DrawKey& key, const std::vector<Vec2>& pts);
  void DrawChain(DrawList& list, const DrawKey& key, const std::vector<Vec2>& pts);
  Ref<RopeSimulation> rope_;
  std::vector<Vec2> scratch_;
};

}  // namespace pf
