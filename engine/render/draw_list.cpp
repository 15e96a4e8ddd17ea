/*
 * Records a frame's draw commands and works out their drawing order. Each Add function goes
 * through Push, which stamps the key, transform, current clip and sequence, then fills in its own
 * fields; points, text and field values are appended to shared buffers, and the command keeps only
 * a range into them. Masks are kept in a list of their own, outside the sorting. SortedOrder sorts
 * indices lazily, so the commands and their ranges never move. Clear must run between frames, or
 * the new commands join the old ones.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace pf {

void DrawList::Clear() {
  commands_.clear();
  masks_.clear();
  points_.clear();
  contourEnds_.clear();
  text_.clear();
  fieldValues_.clear();
  fieldBands_.clear();
  // Entry 0 is the whole plane, which unclipped commands refer to, so it survives the clear.
  clips_.resize(1);
  clipStack_.clear();
  order_.clear();
  sorted_ = true;
}

// The returned reference points into commands_ and is good only until the next Push, so callers
// fill it in straight away.
DrawCommand& DrawList::Push(DrawOp op, const DrawKey& key, const Affine2& transform) {
  DrawCommand& c = commands_.emplace_back();
  c.op = op;
  c.key = key;
  c.transform = transform;
  // The clip is fixed at the time of recording; a later PushClip or PopClip does not affect this
  // command.
  c.clip = clipStack_.empty() ? 0 : clipStack_.back();
  c.sequence = static_cast<std::uint32_t>(commands_.size() - 1);
  sorted_ = false;
  return c;
}

void DrawList::AddRect(const DrawKey& key, const Affine2& transform, Vec2 min, Vec2 max, const Paint& paint,
                       const Stroke& stroke) {
  DrawCommand& c = Push(DrawOp::Rect, key, transform);
  c.a = min;
  c.b = max;
  c.paint = paint;
  c.stroke = stroke;
}

void DrawList::AddRoundedRect(const DrawKey& key, const Affine2& transform, Vec2 min, Vec2 max, float radius,
                              const Paint& paint, const Stroke& stroke) {
  DrawCommand& c = Push(DrawOp::RoundedRect, key, transform);
  c.a = min;
  c.b = max;
  c.radius = radius;
  c.paint = paint;
  c.stroke = stroke;
}

void DrawList::AddEllipse(const DrawKey& key, const Affine2& transform, Vec2 center, Vec2 radii, const Paint& paint,
                          const Stroke& stroke) {
  DrawCommand& c = Push(DrawOp::Ellipse, key, transform);
  c.a = center;
  c.b = radii;
  c.paint = paint;
  c.stroke = stroke;
}

void DrawList::AddPolygon(const DrawKey& key, const Affine2& transform, std::span<const Vec2> points,
                          const Paint& paint, const Stroke& stroke) {
  // Rejected before Push, so a degenerate polygon leaves neither a command nor stray points
  // behind.
  if (points.size() < 3) return;
  DrawCommand& c = Push(DrawOp::Path, key, transform);
  // The range start must be read before the insert, while the buffer's size is still the index of
  // the first new point.
  c.first = static_cast<std::uint32_t>(points_.size());
  c.count = static_cast<std::uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
  c.firstContour = static_cast<std::uint32_t>(contourEnds_.size());
  c.contourCount = 1;
  // Contour ends count from the path's own first point, so a single contour ends at the point
  // count.
  contourEnds_.push_back(c.count);
  c.paint = paint;
  c.stroke = stroke;
  c.closed = true;
}

void DrawList::AddField(const DrawKey& key, const Affine2& transform, std::span<const float> values, int columns,
                        int rows, std::span<const FieldBand> bands) {
  if (columns < 2 || rows < 2 || bands.empty()) return;
  // The grid must match exactly, 4 columns by 3 rows needing 12 values. Widening before the
  // multiplication keeps large dimensions from overflowing int.
  if (values.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return;
  DrawCommand& c = Push(DrawOp::Field, key, transform);
  c.first = static_cast<std::uint32_t>(fieldValues_.size());
  c.count = static_cast<std::uint32_t>(values.size());
  fieldValues_.insert(fieldValues_.end(), values.begin(), values.end());
  c.firstContour = static_cast<std::uint32_t>(fieldBands_.size());
  // Extra bands are dropped from the end: of six given, the first four are stored.
  c.contourCount = static_cast<std::uint32_t>(std::min<std::size_t>(bands.size(), 4));
  fieldBands_.insert(fieldBands_.end(), bands.begin(), bands.begin() + c.contourCount);
  c.a = {static_cast<float>(columns), static_cast<float>(rows)};
}

void DrawList::AddPath(const DrawKey& key, const Affine2& transform, std::span<const Vec2> points,
                       std::span<const std::uint32_t> contourEnds, const Paint& paint, FillRule rule) {
  if (points.size() < 3 || contourEnds.empty()) return;
  DrawCommand& c = Push(DrawOp::Path, key, transform);
  c.first = static_cast<std::uint32_t>(points_.size());
  c.count = static_cast<std::uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
  c.firstContour = static_cast<std::uint32_t>(contourEnds_.size());
  std::uint32_t previous = 0;
  // With 10 points, ends of 4, 3 and 12 are stored as 4, 4 and 10, which leaves the second contour
  // empty.
  for (std::uint32_t end : contourEnds) {
    // Ends past the points or running backwards are a caller's slip; clamp rather than
    // read outside the shared buffer.
    end = std::clamp(end, previous, c.count);
    contourEnds_.push_back(end);
    previous = end;
  }
  c.contourCount = static_cast<std::uint32_t>(contourEnds.size());
  c.paint = paint;
  c.fillRule = rule;
  c.closed = true;
}

void DrawList::AddPolyline(const DrawKey& key, const Affine2& transform, std::span<const Vec2> points, float width,
                           const Paint& paint, bool closed, LineCap cap, float endWidth) {
  // One positive end is enough, so a line may grow from zero width or taper down to it.
  if (points.size() < 2 || !(width > 0 || endWidth > 0)) return;
  DrawCommand& c = Push(DrawOp::Polyline, key, transform);
  c.first = static_cast<std::uint32_t>(points_.size());
  c.count = static_cast<std::uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
  c.radius = std::max(0.0f, width);
  // A negative endWidth, the default, means constant width: 0.2 with -1 stays 0.2 throughout,
  // while an endWidth of 0 narrows to a point.
  c.endWidth = endWidth >= 0 ? endWidth : c.radius;
  c.paint = paint;
  c.closed = closed;
  c.cap = cap;
}

void DrawList::AddSprite(const DrawKey& key, const Affine2& transform, SpriteId sprite, const SpriteDraw& draw) {
  DrawCommand& c = Push(DrawOp::Sprite, key, transform);
  c.sprite = sprite;
  c.spriteDraw = draw;
}

void DrawList::AddPicture(const DrawKey& key, const Affine2& transform, PictureId image, Vec2 size, Color tint) {
  DrawCommand& c = Push(DrawOp::Picture, key, transform);
  c.picture = image;
  c.a = size;
  // Pictures have no tint field of their own; the colour travels in the paint.
  c.paint = Paint::Solid(tint);
}

void DrawList::AddText(const DrawKey& key, const Affine2& transform, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  DrawCommand& c = Push(DrawOp::Text, key, transform);
  c.first = static_cast<std::uint32_t>(text_.size());
  // Counts bytes, not characters, so a two-byte UTF-8 letter adds 2.
  c.count = static_cast<std::uint32_t>(text.size());
  text_.append(text);
  c.text = style;
}

void DrawList::PushClip(const ScreenRect& rect) {
  const ScreenRect& current = clips_[clipStack_.empty() ? 0 : clipStack_.back()];
  // The intersection is computed before push_back can move the buffer that `current` refers to.
  // Nested clips can therefore only shrink the visible area.
  clips_.push_back(ScreenRect::Intersect(current, rect));
  clipStack_.push_back(static_cast<std::uint16_t>(clips_.size() - 1));
}

void DrawList::PopClip() {
  PF_ASSERT(!clipStack_.empty(), "PopClip without a matching PushClip");
  // Only the stack shrinks. The rectangle stays in clips_, because commands already recorded refer
  // to it by index.
  clipStack_.pop_back();
}

void DrawList::AddMask(DrawSpace space, const Affine2& transform, SpriteId sprite) {
  // Masks bypass Push, so they carry no sort key and ignore the clip in force.
  masks_.push_back(DrawMask{space, transform, sprite, {}, {}});
}

void DrawList::AddMaskRect(DrawSpace space, const Affine2& transform, Vec2 min, Vec2 max) {
  // The invalid sprite id is what marks this mask as a rectangle.
  masks_.push_back(DrawMask{space, transform, SpriteId{}, min, max});
}

std::span<const std::uint32_t> DrawList::SortedOrder() {
  // Reuses the previous order if nothing was pushed since. The returned span views order_, so a
  // later Clear or re-sort makes it stale.
  if (!sorted_ || order_.size() != commands_.size()) {
    order_.resize(commands_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t ia, std::uint32_t ib) {
      const DrawKey& a = commands_[ia].key;
      const DrawKey& b = commands_[ib].key;
      if (a.space != b.space) return a.space < b.space;
      if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
      if (a.order != b.order) return a.order < b.order;
      // Reversed compared with the other keys: depth 5 draws before depth 2, so the nearer one
      // ends up on top.
      if (a.depth != b.depth) return a.depth > b.depth;
      // std::sort does not preserve the order of equal elements; comparing indices makes commands
      // 3 and 7 with equal keys draw in that order on each sort.
      return ia < ib;
    });
    sorted_ = true;
  }
  return order_;
}

}  // namespace pf
