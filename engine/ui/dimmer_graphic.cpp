/*
 * Shades a rectangle, leaving a hole open over another object when one is set. Draw asks HoleRect
 * for the hole in this graphic's space: without one it draws the whole area as an image, with one
 * it fills a two-contour path in plain colour, where the texture plays no part.
 */
#include "engine/ui/dimmer_graphic.h"

#include <algorithm>
#include <cstdint>

#include "engine/data/component_registry.h"

namespace pf {

PF_REGISTER_STRUCT(UiMargin) {
  return pf::Describe<UiMargin>("UiMargin")
      .Field("x", &UiMargin::x)
      .Field("y", &UiMargin::y)
      .Field("z", &UiMargin::z)
      .Field("w", &UiMargin::w);
}

PF_REGISTER_COMPONENT(DimmerGraphic) {
  return pf::Describe<DimmerGraphic>("DimmerGraphic")
      .Inherits<Graphic>()
      .Field("texture", &DimmerGraphic::texture)
      .Field("hole", &DimmerGraphic::hole)
      .Field("margin", &DimmerGraphic::margin);
}

bool DimmerGraphic::HoleRect(const UiRect& rect, UiRect& out) {
  RectTransform* h = hole.Get();
  RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!h || !self) return false;
  const UiRect hr = h->rect();
  // Compares the squared diagonal, so a hole under about 0.00001 units across counts as none.
  if (hr.w * hr.w + hr.h * hr.h < 1e-10f) return false;
  // The hole's corners, carried into this graphic's space.
  Vec2 corners[4];
  h->GetCanvasCorners(corners);
  const Affine2 toLocal = self->LocalToCanvas().Inverse();
  // The bounds start inside out so that the first corner replaces them; a rotated hole yields its
  // enclosing upright box.
  float l = 1e30f, b = 1e30f, r = -1e30f, t = -1e30f;
  for (const Vec2& c : corners) {
    const Vec2 p = toLocal.Apply(c);
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    b = std::min(b, p.y);
    t = std::max(t, p.y);
  }
  // Positive margins shrink the hole, in the order left, top, right, bottom, before it is clipped
  // to `rect`: a left edge at -50 with margin.x 10 moves to -40.
  l = std::max(rect.x, l + margin.x);
  t = std::min(rect.y + rect.h, t - margin.y);
  r = std::min(rect.x + rect.w, r - margin.z);
  b = std::max(rect.y, b + margin.w);
  // Fails when margins swallow the hole or it lies outside `rect`; `out` is then left untouched.
  if (!(r > l && t > b)) return false;
  out = {l, b, r - l, t - b};
  return true;
}

void DimmerGraphic::Draw(const UiDrawContext& context, const UiRect& rect) {
  const Color shade = DrawColor(context.alpha);
  if (shade.a <= 0) return;
  UiRect inner;
  if (!HoleRect(rect, inner)) {
    Image::DrawArea(context, rect, !texture.empty(), texture_.Resolve(context.sprites, texture), ImageType::Simple,
                    shade, 0);
    return;
  }
  // Outer edge and hole as two contours; even-odd filling leaves the hole open.
  const Vec2 points[8] = {rect.min(),  {rect.x + rect.w, rect.y},    rect.max(),  {rect.x, rect.y + rect.h},
                          inner.min(), {inner.x + inner.w, inner.y}, inner.max(), {inner.x, inner.y + inner.h}};
  const std::uint32_t ends[2] = {4, 8};
  context.list->AddPath(context.key, context.toWindow, points, ends, Paint::Solid(shade), FillRule::EvenOdd);
}

}  // namespace pf
