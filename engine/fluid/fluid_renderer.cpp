#include "engine/fluid/fluid_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/fluid/fluid_emitter.h"
#include "engine/render/draw_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace pf {

namespace {
// Node spacing as a share of the blob radius: fine enough for a round lone drop.
constexpr float kCellShare = 0.5f;
// A lone particle's body edge sits at this share of its blob radius.
constexpr float kBodyShare = 0.75f;

// The field's level where a lone particle's blob ends at `share` of its radius, on the
// square-root scale the field is drawn at.
float Kernel(float share) {
  const float t = 1.0f - share * share;
  return t > 0.0f ? t : 0.0f;
}
}  // namespace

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
    case FluidLook::Custom: break;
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

void FluidRenderer::BuildField(float blobRadius) {
  cell_ = blobRadius * kCellShare;
  Vec2 lo = centres_[0], hi = centres_[0];
  for (const Vec2 c : centres_) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // One empty node all round, so every edge and its soft rim lie inside the grid.
  const float pad = blobRadius + 2.0f * cell_;
  origin_ = lo - Vec2{pad, pad};
  columns_ = static_cast<int>(std::ceil((hi.x - lo.x + 2.0f * pad) / cell_)) + 1;
  rows_ = static_cast<int>(std::ceil((hi.y - lo.y + 2.0f * pad) / cell_)) + 1;
  field_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0.0f);
  const float inverseCell = 1.0f / cell_;
  const float reach = blobRadius * inverseCell;  // in nodes
  const float reach2 = reach * reach;
  const float inverseReach2 = 1.0f / reach2;
  for (const Vec2 c : centres_) {
    const float fx = (c.x - origin_.x) * inverseCell, fy = (c.y - origin_.y) * inverseCell;
    const int y0 = std::max(0, static_cast<int>(std::ceil(fy - reach)));
    const int y1 = std::min(rows_ - 1, static_cast<int>(std::floor(fy + reach)));
    for (int y = y0; y <= y1; ++y) {
      const float dy = static_cast<float>(y) - fy;
      // Only the nodes of this row inside the particle's disc.
      const float half = std::sqrt(std::max(reach2 - dy * dy, 0.0f));
      const int x0 = std::max(0, static_cast<int>(std::ceil(fx - half)));
      const int x1 = std::min(columns_ - 1, static_cast<int>(std::floor(fx + half)));
      float* row = &field_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_)];
      for (int x = x0; x <= x1; ++x) {
        const float dx = static_cast<float>(x) - fx;
        const float t = std::max(1.0f - (dx * dx + dy * dy) * inverseReach2, 0.0f);
        row[x] += t * t;
      }
    }
  }
  // Drawn as its square root: a lone particle's (1 - r^2 / R^2)^2 then runs down to
  // nothing in a straight slope, which the grid's interpolation follows closely, so even
  // the lowest level (the outline) stays round instead of hugging the cells.
  for (float& v : field_) v = std::sqrt(v);
}

void FluidRenderer::Draw(DrawList& list, const RenderContext& context) {
  const FluidEmitter* emitter = gameObject().GetComponent<FluidEmitter>();
  if (!emitter) return;
  centres_.clear();
  emitter->CollectPositions(centres_);
  if (centres_.empty()) return;
  const float blob = emitter->particleRadius * std::max(blobScale, 1.0f);
  const float body = blob * kBodyShare;
  // The outline can grow the lone drop to the blob's reach at most.
  const float outline = std::min(body + std::max(outlineWidth, 0.0f), blob * 0.98f);
  BuildField(blob);
  const float bodyLevel = Kernel(kBodyShare);
  FieldBand bands[3];
  std::size_t count = 0;
  if (outlineWidth > 0.0f) bands[count++] = {Kernel(outline / blob), bodyLevel, outlineColor};
  // The body is filled whole: a translucent core reads as sheen over it, not as a hole.
  bands[count++] = {bodyLevel, 0.0f, color};
  if (coreScale > 0.0f) bands[count++] = {Kernel(kBodyShare * std::min(coreScale, 1.0f)), 0.0f, coreColor};
  const Affine2 gridToWorld{cell_, 0, 0, cell_, origin_.x, origin_.y};
  list.AddField(MakeKey(context), gridToWorld, field_, columns_, rows_, std::span<const FieldBand>(bands, count));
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
