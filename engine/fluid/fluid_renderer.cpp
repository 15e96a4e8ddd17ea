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
constexpr float kCellShare = 0.7f;
// A lone particle's body edge sits at this share of its blob radius.
constexpr float kBodyShare = 0.75f;

float Kernel(float share) {
  const float t = 1.0f - share * share;
  return t > 0.0f ? t * t : 0.0f;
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
  if (look != FluidLook::Custom) LookColors(look, color, outlineColor, coreColor);
}

void FluidRenderer::BuildField(float blobRadius) {
  cell_ = blobRadius * kCellShare;
  Vec2 lo = centres_[0], hi = centres_[0];
  for (const Vec2 c : centres_) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // One empty node all round, so every contour closes inside the grid.
  const float pad = blobRadius + 2.0f * cell_;
  origin_ = lo - Vec2{pad, pad};
  columns_ = static_cast<int>(std::ceil((hi.x - lo.x + 2.0f * pad) / cell_)) + 1;
  rows_ = static_cast<int>(std::ceil((hi.y - lo.y + 2.0f * pad) / cell_)) + 1;
  field_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0.0f);
  const float inverseCell = 1.0f / cell_;
  const float inverseR2 = 1.0f / (blobRadius * blobRadius);
  const int reach = static_cast<int>(std::ceil(blobRadius * inverseCell));
  for (const Vec2 c : centres_) {
    const float fx = (c.x - origin_.x) * inverseCell, fy = (c.y - origin_.y) * inverseCell;
    const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
    for (int y = std::max(0, cy - reach); y <= std::min(rows_ - 1, cy + reach + 1); ++y) {
      const float dy = (static_cast<float>(y) - fy) * cell_;
      float* row = &field_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_)];
      for (int x = std::max(0, cx - reach); x <= std::min(columns_ - 1, cx + reach + 1); ++x) {
        const float dx = (static_cast<float>(x) - fx) * cell_;
        const float t = 1.0f - (dx * dx + dy * dy) * inverseR2;
        if (t > 0.0f) row[x] += t * t;
      }
    }
  }
}

void FluidRenderer::AppendLevel(float level, bool reversed) {
  const auto cols = static_cast<std::size_t>(columns_);
  const auto at = [&](int x, int y) {
    return field_[static_cast<std::size_t>(y) * cols + static_cast<std::size_t>(x)];
  };
  const auto node = [&](int x, int y) {
    return Vec2{origin_.x + static_cast<float>(x) * cell_, origin_.y + static_cast<float>(y) * cell_};
  };
  // A crossing is always found from the lower-left end of its grid edge, so both cells
  // that share the edge see the very same point.
  const auto cross = [&](int x0, int y0, int x1, int y1) {
    const float a = at(x0, y0), b = at(x1, y1);
    const float t = std::clamp((level - a) / (b - a), 0.0f, 1.0f);
    const Vec2 p = node(x0, y0), q = node(x1, y1);
    return p + (q - p) * t;
  };
  // Grid edges by number: horizontal ones first, then vertical ones.
  const std::size_t vertical = cols * static_cast<std::size_t>(rows_);
  segmentFrom_.assign(2 * vertical, -1);
  segments_.clear();
  // Marching squares: in each cell the contour runs from the crossing where the cell's
  // counter-clockwise border leaves the inside to the next one where it enters again,
  // so the inside lies on the left of every piece and the pieces chain into loops.
  for (int y = 0; y + 1 < rows_; ++y) {
    for (int x = 0; x + 1 < columns_; ++x) {
      const bool inside[4] = {at(x, y) >= level, at(x + 1, y) >= level, at(x + 1, y + 1) >= level,
                              at(x, y + 1) >= level};
      if (inside[0] == inside[1] && inside[1] == inside[2] && inside[2] == inside[3]) continue;
      const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
      const std::size_t edge[4] = {uy * cols + ux, vertical + uy * cols + ux + 1, (uy + 1) * cols + ux,
                                   vertical + uy * cols + ux};
      for (int k = 0; k < 4; ++k) {
        if (!inside[k] || inside[(k + 1) % 4]) continue;  // not where the border leaves
        int m = (k + 1) % 4;
        while (inside[(m + 1) % 4] == false) m = (m + 1) % 4;
        segmentFrom_[edge[k]] = static_cast<int>(segments_.size());
        segments_.push_back({static_cast<std::uint32_t>(edge[k]), static_cast<std::uint32_t>(edge[m]), false});
      }
    }
  }
  const auto point = [&](std::size_t e) {
    if (e < vertical) {
      const int x = static_cast<int>(e % cols), y = static_cast<int>(e / cols);
      return cross(x, y, x + 1, y);
    }
    const std::size_t v = e - vertical;
    const int x = static_cast<int>(v % cols), y = static_cast<int>(v / cols);
    return cross(x, y, x, y + 1);
  };
  for (std::size_t s0 = 0; s0 < segments_.size(); ++s0) {
    if (segments_[s0].used) continue;
    const std::size_t first = points_.size();
    std::size_t s = s0;
    while (!segments_[s].used) {
      segments_[s].used = true;
      points_.push_back(point(segments_[s].from));
      const int next = segmentFrom_[segments_[s].to];
      if (next < 0) break;
      s = static_cast<std::size_t>(next);
    }
    if (points_.size() - first < 3) {
      points_.resize(first);
      continue;
    }
    if (reversed) std::reverse(points_.begin() + static_cast<std::ptrdiff_t>(first), points_.end());
    ends_.push_back(static_cast<std::uint32_t>(points_.size()));
  }
}

void FluidRenderer::AddBand(DrawList& list, const DrawKey& key, float outer, float inner, const Color& fill) {
  points_.clear();
  ends_.clear();
  AppendLevel(outer, false);
  // The inner level lies inside the outer one; drawn the other way round it cancels the
  // outer one's winding, which leaves the band between: an edge pixel is blended once.
  if (inner > outer) AppendLevel(inner, true);
  if (!ends_.empty()) list.AddPath(key, Affine2{}, points_, ends_, Paint::Solid(fill), FillRule::NonZero);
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
  const DrawKey key = MakeKey(context);
  const float bodyLevel = Kernel(kBodyShare);
  const float coreLevel = coreScale > 0.0f ? Kernel(kBodyShare * std::min(coreScale, 1.0f)) : 0.0f;
  if (outlineWidth > 0.0f) AddBand(list, key, Kernel(outline / blob), bodyLevel, outlineColor);
  // The body is filled whole: a translucent core reads as sheen over it, not as a hole.
  AddBand(list, key, bodyLevel, 0.0f, color);
  if (coreScale > 0.0f) AddBand(list, key, coreLevel, 0.0f, coreColor);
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
