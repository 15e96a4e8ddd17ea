/*
 * Holds one visibility flag, flipped by key input and read when draws are collected. While it is
 * set, each collection takes the physics world's current debug lines and adds them to the draw
 * list as world-space strokes.
 */
#include "app/physics_debug_overlay.h"

#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/time/engine.h"

namespace pinfall {
namespace {
// Above every sorting layer the game uses, and thin at any zoom.
constexpr int kOverlayLayer = 1 << 20;
constexpr float kLinePixels = 1.5f;
}  // namespace

PhysicsDebugOverlay::PhysicsDebugOverlay(pf::Engine& engine, pf::RenderSystem& render)
    : engine_(engine), render_(render) {
  render_.AddDrawSource(this);
}

PhysicsDebugOverlay::~PhysicsDebugOverlay() { render_.RemoveDrawSource(this); }

void PhysicsDebugOverlay::ProcessInput() {
  const pf::Input* input = pf::Input::Find(engine_);
  if (input && input->GetKeyDown("F3")) visible_ = !visible_;
}

void PhysicsDebugOverlay::CollectDraws(pf::DrawList& list, const pf::RenderContext& context) {
  if (!visible_) return;
  auto* physics = engine_.GetSystem<pf::PhysicsWorld>();
  if (!physics || context.pixelsPerUnit <= 0) return;
  lines_.clear();
  physics->CollectDebugLines(lines_);
  pf::DrawKey key;
  key.space = pf::DrawSpace::World;
  key.sortingLayer = kOverlayLayer;
  // Stroke width is given in world units, so dividing by the zoom keeps it at 1.5 pixels: at 60
  // pixels per unit it is 0.025. The return above rules out a zero divisor.
  const float width = kLinePixels / context.pixelsPerUnit;
  for (const pf::DebugLine& line : lines_)
    list.AddLine(key, pf::Affine2{}, line.from, line.to, width, pf::Paint::Solid(line.color));
}

}  // namespace pinfall
