/*
 * Turns an image's settings into draw-list commands. Draw mixes the colour, resolves the sprite
 * name, fits the area to the sprite's proportions and then picks a route: whole images and radial
 * sprites go straight to DrawArea, a partly filled plain colour becomes a smaller rectangle or a
 * fan of points, and a sprite partly filled along one axis is drawn whole under a clip. DrawArea
 * is static and reads nothing from an Image, so other graphics can call it with their own values.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/data/component_registry.h"
#include "engine/render/sprite_library.h"

namespace pf {

PF_REGISTER_ENUM(ImageType) {
  return pf::DescribeEnum<ImageType>("ImageType")
      .Value("Simple", ImageType::Simple)
      .Value("Sliced", ImageType::Sliced)
      .Value("Tiled", ImageType::Tiled)
      .Value("Filled", ImageType::Filled);
}

PF_REGISTER_ENUM(FillMethod) {
  return pf::DescribeEnum<FillMethod>("FillMethod")
      .Value("Horizontal", FillMethod::Horizontal)
      .Value("Vertical", FillMethod::Vertical)
      .Value("Radial360", FillMethod::Radial360);
}

PF_REGISTER_COMPONENT(Image) {
  return pf::Describe<Image>("Image")
      .Inherits<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("cornerRadius", &Image::cornerRadius);
}

namespace {
Affine2 Translate(Vec2 p) { return {1, 0, 0, 1, p.x, p.y}; }
Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
}  // namespace

// An empty name or a null library returns early and leaves the cache untouched. A failed lookup is
// cached like a good one, so an unknown name is not searched for again until the name or the
// serial changes.
SpriteId SpriteCache::Resolve(const SpriteLibrary* library, const std::string& name) {
  if (name.empty() || !library) return {};
  if (name != name_ || library->serial() != serial_) {
    name_ = name;
    serial_ = library->serial();
    id_ = library->Resolve(name);
  }
  return id_;
}

void Image::DrawArea(const UiDrawContext& context, const UiRect& rect, bool withSprite, SpriteId id, ImageType mode,
                     Color color, float cornerRadius) {
  DrawList& list = *context.list;
  if (!withSprite) {
    if (cornerRadius > 0)
      list.AddRoundedRect(context.key, context.toWindow, rect.min(), rect.max(), cornerRadius, Paint::Solid(color));
    else list.AddRect(context.key, context.toWindow, rect.min(), rect.max(), Paint::Solid(color));
    return;
  }
  const Sprite* art = context.sprites ? context.sprites->Get(id) : nullptr;
  const Vec2 pivot = art ? art->pivot : Vec2{0.5f, 0.5f};
  // The sprite is placed by its pivot: with pivot (0.5, 0) in a 200 by 80 rectangle whose corner
  // is (-100, -40), this gives (0, -40).
  const Vec2 at = rect.min() + Vec2::Scale(pivot, rect.size());
  SpriteDraw draw;
  draw.tint = color;
  // Sliced and tiled sprites get the target size as data, not as a scale in the matrix, which
  // would stretch the border or the tiles too.
  if (mode == ImageType::Sliced || mode == ImageType::Tiled) {
    draw.drawMode = mode == ImageType::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Tiled;
    draw.size = rect.size();
    draw.borderScale = kReferencePixelsPerUnit;
    list.AddSprite(context.key, context.toWindow * Translate(at), id, draw);
    return;
  }
  const Vec2 natural = art ? art->size : Vec2{1, 1};
  // A sprite 2 units wide in a 300-unit rectangle is scaled by 150; a sprite side of zero gives
  // scale 0 instead of a division by zero.
  const Vec2 stretch{natural.x > 0 ? rect.w / natural.x : 0, natural.y > 0 ? rect.h / natural.y : 0};
  list.AddSprite(context.key, context.toWindow * Translate(at) * Scale(stretch), id, draw);
}

void Image::Draw(const UiDrawContext& context, const UiRect& rect) {
  const Color shade = DrawColor(context.alpha);
  if (shade.a <= 0) return;
  const SpriteId id = sprite_.Resolve(context.sprites, sprite);
  UiRect area = rect;
  if (preserveAspect && !sprite.empty() && context.sprites) {
    if (const Sprite* art = context.sprites->Get(id); art && art->size.x > 0 && art->size.y > 0 && rect.h > 0) {
      const float want = art->size.x / art->size.y;
      // A 2:1 sprite in a 300 by 100 rectangle: 3 > 2, so the width shrinks to 200 and x moves in
      // by 50.
      if (rect.w / rect.h > want) {
        const float w = rect.h * want;
        area = {rect.x + (rect.w - w) * 0.5f, rect.y, w, rect.h};
      } else {
        const float h = rect.w / want;
        area = {rect.x, rect.y + (rect.h - h) * 0.5f, rect.w, h};
      }
    }
  }
  if (imageType != ImageType::Filled || fillAmount >= 1) {
    DrawArea(context, area, !sprite.empty(), id, imageType, shade, cornerRadius);
    return;
  }
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;

  if (fillMethod == FillMethod::Radial360) {
    if (!sprite.empty()) {
      DrawArea(context, area, !sprite.empty(), id, imageType, shade, cornerRadius);
      return;
    }
    // A pie from twelve o'clock, clockwise, as a fan of points around the centre.
    constexpr int kSteps = 48;
    Vec2 points[kSteps + 2];
    const Vec2 c = area.center();
    const Vec2 r = area.size() * 0.5f;
    int n = 0;
    points[n++] = c;
    // A quarter pie takes 12 steps and 14 points; the most possible, 48 steps, needs the centre
    // plus 49 rim points, exactly the array's size.
    const int steps = std::max(1, static_cast<int>(std::ceil(amount * kSteps)));
    for (int i = 0; i <= steps; ++i) {
      const float a = 6.2831853f * amount * static_cast<float>(i) / static_cast<float>(steps);
      points[n++] = {c.x + r.x * std::sin(a), c.y + r.y * std::cos(a)};
    }
    context.list->AddPolygon(context.key, context.toWindow, std::span<const Vec2>(points, static_cast<std::size_t>(n)),
                             Paint::Solid(shade));
    return;
  }

  UiRect part = area;
  if (fillMethod == FillMethod::Horizontal) {
    part.w = area.w * amount;
    // With a width of 200 and amount 0.25, origin 1 keeps the right-hand 50 units by moving x on
    // by 150.
    if (fillOrigin == 1) part.x = area.x + area.w - part.w;
  } else {
    part.h = area.h * amount;
    if (fillOrigin == 1) part.y = area.y + area.h - part.h;
  }
  if (sprite.empty()) {
    DrawArea(context, part, false, id, imageType, shade, cornerRadius);
    return;
  }
  // A sprite keeps its full stretch and is cut to the shown part.
  const Vec2 a = context.toWindow.Apply(part.min()), b = context.toWindow.Apply(part.max());
  // Window y runs downwards, so the corners swap their vertical order; min and fabs restore a
  // proper rectangle. The clip must be popped below, or it would also cut later graphics.
  context.list->PushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
  DrawArea(context, area, !sprite.empty(), id, imageType, shade, cornerRadius);
  context.list->PopClip();
}

}  // namespace pf
