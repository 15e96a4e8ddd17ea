/*
 * Draws a fluid as up to three stacked layers of filled discs. Draw gathers the positions of the
 * live particles into centres_, and AddDiscs turns that one list into a single path per pass, each
 * with its own radius and colour. The buffers are members, refilled by each pass so their
 * allocations are reused. Preset colours are copied into the public fields at start, and drawing
 * reads only those fields.
 */
#include "engine/fluid/fluid_renderer.h"

#include <cmath>
#include <numbers>

#include "engine/data/component_registry.h"
#include "engine/fluid/fluid_emitter.h"
#include "engine/fluid/fluid_particle.h"
#include "engine/render/draw_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pf {

namespace {
// Corners lie on the radius, while the flat sides dip to cos(pi/14), about 0.975 of it. Each step
// up costs one more point per particle per pass.
constexpr int kDiscSides = 14;
}

void FluidRenderer::LookColors(FluidLook preset, Color& body, Color& outline, Color& core) {
  switch (preset) {
    case FluidLook::Lava:
      body = Color::FromRgb(0xF0501A);
      outline = Color::FromRgb(0x9A1E0A);
      core = Color::FromRgb(0xFFB030);
      return;
    case FluidLook::Water:
      body = Color::FromRgb(0x3C8CF0, 0.6f);
      outline = Color::FromRgb(0x1E50B4, 0.8f);
      core = Color::FromRgb(0x8CC8FF, 0.35f);
      return;
    case FluidLook::Stone:
      body = Color::FromRgb(0x8A8A8E);
      outline = Color::FromRgb(0x4A4A50);
      core = Color::FromRgb(0xA4A4A8);
      return;
    case FluidLook::Custom:
      break;
  }
  const FluidRenderer defaults;
  body = defaults.color;
  outline = defaults.outlineColor;
  core = defaults.coreColor;
}

void FluidRenderer::OnStart() {
  // Custom must be skipped here: LookColors would replace the colours set in the level with the
  // defaults.
  if (look != FluidLook::Custom) LookColors(look, color, outlineColor, coreColor);
}

void FluidRenderer::AddDiscs(DrawList& list, const DrawKey& key, float radius, const Color& fill) {
  points_.clear();
  ends_.clear();
  for (const Vec2 c : centres_) {
    for (int i = 0; i < kDiscSides; ++i) {
      const float a = static_cast<float>(i) * (2.0f * std::numbers::pi_v<float> / kDiscSides);
      points_.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    // Stores the running point total, so two discs give 14 and 28.
    ends_.push_back(static_cast<std::uint32_t>(points_.size()));
  }
  // The centres are world positions, hence the identity transform. Every contour winds the same
  // way, so overlaps add up instead of cancelling out.
  if (!ends_.empty()) list.AddPath(key, Affine2{}, points_, ends_, Paint::Solid(fill), FillRule::NonZero);
}

void FluidRenderer::Draw(DrawList& list, const RenderContext& context) {
  const FluidEmitter* emitter = gameObject().GetComponent<FluidEmitter>();
  if (!emitter) return;
  centres_.clear();
  for (int i = 0; i < emitter->pooledCount(); ++i) {
    const FluidParticle* p = emitter->particle(i);
    if (p && p->alive()) centres_.push_back(p->transform().position());
  }
  if (centres_.empty()) return;
  // With a particle radius of 0.1 and the default settings, the outline discs get radius 0.235,
  // the body 0.2 and the core 0.144.
  const float radius = emitter->particleRadius * blobScale;
  const DrawKey key = MakeKey(context);
  // The passes share one key, so only the order of these calls tells them apart.
  if (outlineWidth > 0.0f) AddDiscs(list, key, radius + outlineWidth, outlineColor);
  AddDiscs(list, key, radius, color);
  if (coreScale > 0.0f) AddDiscs(list, key, radius * coreScale, coreColor);
}

PF_REGISTER_ENUM(FluidLook) {
  return pf::DescribeEnum<FluidLook>("FluidLook")
      .Value("Custom", FluidLook::Custom)
      .Value("Lava", FluidLook::Lava)
      .Value("Water", FluidLook::Water)
      .Value("Stone", FluidLook::Stone);
}

TypeDescription FluidRenderer::Description() {
  return pf::Describe<FluidRenderer>("FluidRenderer")
      .Inherits<Renderer>()
      .Field("look", &FluidRenderer::look)
      .Field("color", &FluidRenderer::color)
      .Field("outlineColor", &FluidRenderer::outlineColor)
      .Field("coreColor", &FluidRenderer::coreColor)
      .Field("blobScale", &FluidRenderer::blobScale)
      .Field("outlineWidth", &FluidRenderer::outlineWidth)
      .Field("coreScale", &FluidRenderer::coreScale);
}

PF_REGISTER_COMPONENT(FluidRenderer) { return FluidRenderer::Description(); }

}  // namespace pf
