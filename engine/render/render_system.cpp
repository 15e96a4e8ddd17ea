#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/draw_source.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {
namespace {

// Curves are flattened to within this many pixels of the true outline.
constexpr float kTolerancePixels = 0.3f;
constexpr Color kPlaceholder = Color::FromRgb(0xFF00FF);

float ScaleOf(const Affine2& m) {
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

PixelShader MakeShader(const Paint& paint, const Affine2& paintToPixels, Color tint, Vec2 materialOffset) {
  PixelShader s;
  s.color = Multiply(paint.color, tint);
  s.color2 = Multiply(paint.color2, tint);
  const Affine2 inv = paintToPixels.Inverse();
  switch (paint.kind) {
    case Paint::Kind::Solid:
      s.kind = PixelShader::Kind::Solid;
      break;
    case Paint::Kind::Linear: {
      const Vec2 d = paint.to - paint.from;
      const float l2 = d.LengthSquared();
      if (l2 < 1e-12f) break;  // no direction: the first colour everywhere
      s.kind = PixelShader::Kind::Linear;
      s.gx = (d.x * inv.a + d.y * inv.b) / l2;
      s.gy = (d.x * inv.c + d.y * inv.d) / l2;
      s.g0 = (d.x * inv.tx + d.y * inv.ty - Vec2::Dot(paint.from, d)) / l2;
      break;
    }
    case Paint::Kind::Stripes: {
      Vec2 axis = paint.to.Normalized();
      if (axis.LengthSquared() == 0) axis = {1, 0};
      if (!(paint.period > 0)) break;
      s.kind = PixelShader::Kind::Stripes;
      const float shift = Vec2::Dot(paint.offset + materialOffset, axis) * paint.period;
      s.gx = axis.x * inv.a + axis.y * inv.b;
      s.gy = axis.x * inv.c + axis.y * inv.d;
      s.g0 = axis.x * inv.tx + axis.y * inv.ty - shift;
      s.period = paint.period;
      s.duty = std::clamp(paint.duty, 0.0f, 1.0f);
      s.footprint = std::sqrt(s.gx * s.gx + s.gy * s.gy);
      break;
    }
  }
  return s;
}

// Where a sprite's box lands in its command's local space: one affine map for simple and
// tiled drawing, a piecewise one per axis for sliced drawing (borders keep their size).
struct BoxMapping {
  Affine2 affine;
  bool sliced = false;
  struct Axis {
    float border0 = 0, border1 = 0, box = 1;     // box units
    float target0 = 0, target1 = 0, length = 1;  // local units
    float origin = 0;
    float Map(float v) const {
      float out;
      if (v <= border0) out = border0 > 0 ? v * (target0 / border0) : 0.0f;
      else if (v >= box - border1) out = border1 > 0 ? length - (box - v) * (target1 / border1) : length;
      else {
        const float mid = box - border0 - border1;
        out = target0 + (v - border0) * (mid > 0 ? (length - target0 - target1) / mid : 0.0f);
      }
      return out + origin;
    }
  } x, y;

  void Apply(PathBuilder& path) const {
    if (!sliced) {
      path.Transform(affine);
      return;
    }
    for (Vec2& p : path.mutablePoints()) p = {x.Map(p.x), y.Map(p.y)};
  }

  static Axis SliceAxis(float box, float border0, float border1, float unit, float length, float origin) {
    Axis a;
    a.box = box;
    a.border0 = std::min(border0, box);
    a.border1 = std::min(border1, box - a.border0);
    a.length = length;
    a.origin = origin;
    a.target0 = a.border0 * unit;
    a.target1 = a.border1 * unit;
    // A size smaller than both borders shrinks the borders alike rather than overlap them.
    const float both = a.target0 + a.target1;
    if (both > length && both > 0) {
      const float k = length / both;
      a.target0 *= k;
      a.target1 *= k;
    }
    return a;
  }
};

}  // namespace

RenderSystem::RenderSystem(Engine& engine, RenderSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  const std::filesystem::path assets = Paths::AssetsDir();
  if (settings_.loadArt) sprites_.LoadFolder(settings_.artDir.empty() ? assets / "art" : settings_.artDir);
  layers_.LoadProjectFile(settings_.projectFile.empty() ? assets / "project.json" : settings_.projectFile);
  fonts_ = std::make_unique<FontCache>(settings_.fontDir.empty() ? assets / "fonts" : settings_.fontDir);
  Resize(settings_.width, settings_.height);
  // Renderers enabled before this system existed join now, in creation order.
  for (Renderer* r : engine_.world().FindObjectsOfType<Renderer>(true))
    if (r->isActiveAndEnabled()) Register(*r);
}

RenderSystem::~RenderSystem() {
  for (Renderer* r : renderers_)
    if (r) r->registered_ = false;
}

void RenderSystem::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  settings_.width = width;
  settings_.height = height;
  pixels_.Resize(width, height);
  viewport_ = FitViewport(static_cast<float>(width), static_cast<float>(height), settings_.minAspect,
                          settings_.maxAspect);
}

void RenderSystem::Register(Renderer& renderer) {
  if (renderer.registered_) return;
  renderer.registered_ = true;
  renderer.renderSlot_ = renderers_.size();
  renderers_.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
  if (!renderer.registered_) return;
  renderer.registered_ = false;
  if (renderer.renderSlot_ < renderers_.size() && renderers_[renderer.renderSlot_] == &renderer) {
    renderers_[renderer.renderSlot_] = nullptr;
    ++freeSlots_;
    // A headless run may never draw, so waiting for the next frame to compact would let
    // every level reload leave its renderers' slots behind.
    if (!collecting_ && freeSlots_ >= 64 && freeSlots_ * 2 >= renderers_.size()) CompactRegistry();
  }
}

void RenderSystem::CompactRegistry() {
  std::erase(renderers_, nullptr);
  for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->renderSlot_ = i;
  freeSlots_ = 0;
}

void RenderSystem::AddDrawSource(DrawSource* source) {
  PF_ASSERT(source != nullptr, "AddDrawSource needs a source");
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void RenderSystem::RemoveDrawSource(DrawSource* source) { std::erase(sources_, source); }

RenderContext RenderSystem::MakeContext() const {
  RenderContext c;
  c.camera = Camera::Main(engine_.world());
  if (c.camera) {
    c.worldToScreen = c.camera->WorldToScreenMatrix();
    c.pixelsPerUnit = c.camera->pixelsPerUnit();
  }
  c.viewport = viewport_;
  c.targetSize = {static_cast<float>(pixels_.width()), static_cast<float>(pixels_.height())};
  c.sprites = &sprites_;
  c.sortingLayers = &layers_;
  c.fonts = fonts_.get();
  c.time = engine_.time().time;
  c.unscaledTime = engine_.time().unscaledTime;
  return c;
}

void RenderSystem::Collect() {
  if (freeSlots_ > 0) CompactRegistry();
  list_.Clear();
  const RenderContext context = MakeContext();
  collecting_ = true;
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i];
    if (r && r->isActiveAndEnabled()) r->Draw(list_, context);
  }
  collecting_ = false;
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->CollectDraws(list_, context);
}

void RenderSystem::Render() {
  Collect();
  Execute();
  fonts_->EndFrame();
}

void RenderSystem::Execute() {
  const RenderContext context = MakeContext();
  pixels_.Clear(Color::Black());
  const IntRect view = IntRect::FromScreenRect(viewport_);
  pixels_.FillRect(view.x0, view.y0, view.x1, view.y1,
                   context.camera ? context.camera->backgroundColor : Color::FromRgb(0x202020));
  maskReady_ = false;
  if (!list_.masks().empty()) BuildMasks(context);
  stats_.commands = list_.commands().size();
  stats_.fills = 0;
  for (std::uint32_t index : list_.SortedOrder()) DrawCommandNow(list_.commands()[index], context);
  ++stats_.framesDrawn;
}

void RenderSystem::BuildMasks(const RenderContext& context) {
  const int w = pixels_.width(), h = pixels_.height();
  mask_.assign(static_cast<std::size_t>(w) * h, 0);
  for (const DrawMask& m : list_.masks()) {
    if (m.space == DrawSpace::World && !context.camera) continue;
    const Affine2 toPixels = m.space == DrawSpace::World ? context.worldToScreen * m.transform : m.transform;
    const IntRect clip = m.space == DrawSpace::World ? IntRect::FromScreenRect(viewport_) : IntRect{0, 0, w, h};
    fill_.Clear();
    fill_.SetTolerance(kTolerancePixels / std::max(ScaleOf(toPixels), 1e-6f));
    if (const Sprite* sprite = sprites_.Get(m.sprite)) {
      const Vec2 us = sprite->unitScale();
      const Affine2 boxToLocal{us.x, 0, 0, us.y, -sprite->pivot.x * sprite->size.x, -sprite->pivot.y * sprite->size.y};
      fill_.SetTolerance(kTolerancePixels / std::max(ScaleOf(toPixels * boxToLocal), 1e-6f));
      for (const SpriteShape& shape : sprite->shapes)
        if (shape.filled) BuildSpriteShapes(fill_, *sprite, shape, 0);
      fill_.Transform(boxToLocal);
    } else {
      fill_.AddRect(m.a, m.b);
    }
    fill_.Transform(toPixels);
    raster_.BeginPath();
    std::uint32_t start = 0;
    for (std::uint32_t end : fill_.ends()) {
      raster_.AddContour(fill_.points().subspan(start, end - start));
      start = end;
    }
    raster_.FillMask(mask_, w, h, clip, FillRule::NonZero);
  }
  maskReady_ = true;
}

void RenderSystem::FillBuilt(PathBuilder& path, const Affine2& toPixels, const Paint& paint,
                             const Affine2& paintToPixels, FillRule rule, Color tint, Vec2 materialOffset) {
  if (path.Empty()) return;
  path.Transform(toPixels);
  raster_.BeginPath();
  std::uint32_t start = 0;
  for (std::uint32_t end : path.ends()) {
    raster_.AddContour(path.points().subspan(start, end - start));
    start = end;
  }
  raster_.Fill(pixels_, clip_, rule, MakeShader(paint, paintToPixels, tint, materialOffset), maskUse_);
  ++stats_.fills;
}

void RenderSystem::DrawCommandNow(const DrawCommand& command, const RenderContext& context) {
  const bool world = command.key.space == DrawSpace::World;
  if (world && !context.camera) return;
  const IntRect target{0, 0, pixels_.width(), pixels_.height()};
  clip_ = IntRect::Intersect(world ? IntRect::FromScreenRect(viewport_) : target,
                             IntRect::FromScreenRect(list_.clipRect(command.clip)));
  if (clip_.Empty()) return;

  maskUse_ = {};
  if (command.key.mask != MaskInteraction::None) {
    if (maskReady_) {
      maskUse_ = {mask_.data(), pixels_.width(), command.key.mask};
    } else if (command.key.mask == MaskInteraction::VisibleInsideMask) {
      return;  // no mask this frame: nothing is inside one
    }
  }

  const Affine2 toPixels = world ? context.worldToScreen * command.transform : command.transform;
  const float tolerance = kTolerancePixels / std::max(ScaleOf(toPixels), 1e-6f);
  const Color white = Color::White();
  switch (command.op) {
    case DrawOp::Rect:
    case DrawOp::RoundedRect:
    case DrawOp::Ellipse:
    case DrawOp::Path: {
      fill_.Clear();
      fill_.SetTolerance(tolerance);
      if (command.op == DrawOp::Rect) fill_.AddRect(command.a, command.b);
      else if (command.op == DrawOp::RoundedRect) fill_.AddRoundedRect(command.a, command.b, command.radius);
      else if (command.op == DrawOp::Ellipse) fill_.AddEllipse(command.a, command.b);
      else {
        const auto& ends = list_.contourEnds();
        std::uint32_t start = 0;
        for (std::uint32_t i = 0; i < command.contourCount; ++i) {
          const std::uint32_t end = ends[command.firstContour + i];
          fill_.AddPolygon(std::span<const Vec2>(list_.points().data() + command.first + start, end - start));
          start = end;
        }
      }
      const bool stroked = command.stroke.width > 0 && command.stroke.color.a > 0;
      if (stroked) {
        stroke_.Clear();
        stroke_.SetTolerance(tolerance);
        stroke_.AddOutlineOf(fill_, command.stroke.width);
      }
      FillBuilt(fill_, toPixels, command.paint, toPixels, command.fillRule, white, {});
      if (stroked) FillBuilt(stroke_, toPixels, Paint::Solid(command.stroke.color), toPixels, FillRule::NonZero, white, {});
      break;
    }
    case DrawOp::Polyline:
      stroke_.Clear();
      stroke_.SetTolerance(tolerance);
      stroke_.AddStroke(std::span<const Vec2>(list_.points().data() + command.first, command.count), command.closed,
                        command.radius, command.endWidth, command.cap);
      FillBuilt(stroke_, toPixels, command.paint, toPixels, FillRule::NonZero, white, {});
      break;
    case DrawOp::Sprite:
      DrawSprite(command, toPixels);
      break;
    case DrawOp::Text:
      DrawText(command, toPixels);
      break;
    case DrawOp::Picture:
      DrawPicture(command, toPixels);
      break;
  }
}

void RenderSystem::BuildSpriteShapes(PathBuilder& path, const Sprite& sprite, const SpriteShape& shape, float) {
  switch (shape.kind) {
    case SpriteShape::Kind::Rect:
      path.AddRect(shape.a, shape.b);
      break;
    case SpriteShape::Kind::RoundedRect:
      path.AddRoundedRect(shape.a, shape.b, shape.radius);
      break;
    case SpriteShape::Kind::Ellipse:
      path.AddEllipse(shape.a, shape.b);
      break;
    case SpriteShape::Kind::Capsule:
      path.AddCapsule(shape.a, shape.b, shape.radius);
      break;
    case SpriteShape::Kind::Polygon:
      path.AddPolygonNormalized(std::span<const Vec2>(sprite.points.data() + shape.first, shape.count));
      break;
    case SpriteShape::Kind::Line:
      path.AddStroke(std::span<const Vec2>(sprite.points.data() + shape.first, shape.count), shape.closed,
                     shape.radius, shape.radius, shape.cap);
      break;
  }
}

void RenderSystem::DrawSprite(const DrawCommand& command, const Affine2& toPixels) {
  const SpriteDraw& d = command.spriteDraw;
  const Sprite* sprite = sprites_.Get(command.sprite);
  if (!sprite) {
    const Vec2 half = d.drawMode == SpriteDrawMode::Simple ? Vec2{0.5f, 0.5f} : d.size * 0.5f;
    fill_.Clear();
    fill_.AddRect(-half, half);
    FillBuilt(fill_, toPixels, Paint::Solid(kPlaceholder), toPixels, FillRule::NonZero, d.tint, {});
    return;
  }
  const Vec2 us = sprite->unitScale();
  const Vec2 natural = sprite->size;
  const Vec2 drawSize = d.drawMode == SpriteDrawMode::Simple
                            ? natural
                            : Vec2{std::max(d.size.x, 0.0f), std::max(d.size.y, 0.0f)};
  if (drawSize.x <= 0 || drawSize.y <= 0) return;
  const Vec2 origin = -Vec2::Scale(sprite->pivot, drawSize);
  const Affine2 flip{d.flipX ? -1.0f : 1.0f, 0, 0, d.flipY ? -1.0f : 1.0f, 0, 0};
  const Affine2 toPixelsFlipped = toPixels * flip;

  auto drawShapes = [&](const BoxMapping& mapping, const Affine2& paintAffine, bool clipToSize) {
    const float scale = std::max(ScaleOf(toPixelsFlipped * Affine2{us.x, 0, 0, us.y, 0, 0}),
                                 ScaleOf(toPixelsFlipped * paintAffine));
    const float tolerance = kTolerancePixels / std::max(scale, 1e-6f);
    const Affine2 paintToPixels = toPixelsFlipped * paintAffine;
    for (const SpriteShape& shape : sprite->shapes) {
      fill_.Clear();
      fill_.SetTolerance(tolerance);
      BuildSpriteShapes(fill_, *sprite, shape, tolerance);
      const bool stroked = shape.stroke.width > 0 && shape.stroke.color.a > 0;
      if (stroked) {
        stroke_.Clear();
        stroke_.SetTolerance(tolerance);
        stroke_.AddOutlineOf(fill_, shape.stroke.width);
        mapping.Apply(stroke_);
        if (clipToSize) stroke_.ClipToBox(origin, origin + drawSize);
      }
      if (shape.filled) {
        mapping.Apply(fill_);
        if (clipToSize) fill_.ClipToBox(origin, origin + drawSize);
        FillBuilt(fill_, toPixelsFlipped, shape.fill, paintToPixels, FillRule::NonZero, d.tint, d.materialOffset);
      }
      if (stroked)
        FillBuilt(stroke_, toPixelsFlipped, Paint::Solid(shape.stroke.color), paintToPixels, FillRule::NonZero, d.tint,
                  {});
    }
  };

  const Affine2 stretch{drawSize.x / sprite->box.x, 0, 0, drawSize.y / sprite->box.y, origin.x, origin.y};
  switch (d.drawMode) {
    case SpriteDrawMode::Simple: {
      BoxMapping mapping;
      mapping.affine = stretch;
      drawShapes(mapping, stretch, false);
      break;
    }
    case SpriteDrawMode::Sliced: {
      BoxMapping mapping;
      mapping.sliced = true;
      mapping.x = BoxMapping::SliceAxis(sprite->box.x, sprite->border[0], sprite->border[2], us.x * d.borderScale,
                                        drawSize.x, origin.x);
      mapping.y = BoxMapping::SliceAxis(sprite->box.y, sprite->border[1], sprite->border[3], us.y * d.borderScale,
                                        drawSize.y, origin.y);
      drawShapes(mapping, stretch, false);
      break;
    }
    case SpriteDrawMode::Tiled: {
      const int nx = std::max(1, static_cast<int>(std::ceil(drawSize.x / natural.x - 1e-4f)));
      const int ny = std::max(1, static_cast<int>(std::ceil(drawSize.y / natural.y - 1e-4f)));
      // A huge size over a tiny tile would stall the frame; past this it is a data slip.
      constexpr int kMaxTiles = 1024;
      if (nx * ny > kMaxTiles) {
        static bool reported = false;
        if (!reported) Log::Error("Render", Str("sprite '", sprite->name, "' tiled ", nx, " x ", ny, " times; drawing the first ", kMaxTiles));
        reported = true;
      }
      int drawn = 0;
      for (int j = 0; j < ny && drawn < kMaxTiles; ++j) {
        for (int i = 0; i < nx && drawn < kMaxTiles; ++i, ++drawn) {
          BoxMapping mapping;
          mapping.affine = {us.x, 0, 0, us.y, origin.x + natural.x * i, origin.y + natural.y * j};
          drawShapes(mapping, mapping.affine, true);
        }
      }
      break;
    }
  }
}

void RenderSystem::DrawText(const DrawCommand& command, const Affine2& toPixels) {
  const TextStyle& style = command.text;
  if (!(style.size > 0)) return;
  const bool world = command.key.space == DrawSpace::World;
  // The text's own vertical axis sets its pixel size (a squashed label stays readable).
  const float scale = std::sqrt(toPixels.c * toPixels.c + toPixels.d * toPixels.d);
  const float pixelSize = style.size * scale;
  if (pixelSize < 2.0f) return;
  const int px = static_cast<int>(std::lround(std::min(pixelSize, 512.0f)));
  const int wrap = style.wrapWidth > 0 ? static_cast<int>(std::lround(style.wrapWidth * scale)) : 0;
  const std::string_view text(list_.text().data() + command.first, command.count);
  const TextImage* image = fonts_->Render(text, px, style.bold, wrap, style.align);
  if (!image) return;

  const float perPixel = 1.0f / scale;  // local units per picture pixel
  const float w = static_cast<float>(image->width) * perPixel;
  const float h = static_cast<float>(image->height) * perPixel;
  const float left = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? -w * 0.5f : -w;
  // Picture rows run down the screen; in the world local y runs up.
  float top;
  if (world) top = style.baseline == TextBaseline::Top ? 0.0f : style.baseline == TextBaseline::Middle ? h * 0.5f : h;
  else top = style.baseline == TextBaseline::Top ? 0.0f : style.baseline == TextBaseline::Middle ? -h * 0.5f : -h;
  const Affine2 pictureToLocal{perPixel, 0, 0, world ? -perPixel : perPixel, left, top};
  Affine2 pictureToPixels = toPixels * pictureToLocal;
  // Upright text at its natural size lands on whole pixels, so it stays crisp.
  const bool upright = std::fabs(pictureToPixels.a - 1) < 1e-3f && std::fabs(pictureToPixels.d - 1) < 1e-3f &&
                       std::fabs(pictureToPixels.b) < 1e-4f && std::fabs(pictureToPixels.c) < 1e-4f;
  if (upright) {
    pictureToPixels.tx = std::round(pictureToPixels.tx);
    pictureToPixels.ty = std::round(pictureToPixels.ty);
  }
  PixelShader shader;
  shader.kind = PixelShader::Kind::ImageAlpha;
  shader.color = style.color;
  shader.inverse = pictureToPixels.Inverse();
  shader.image = image->alpha.data();
  shader.imageWidth = image->width;
  shader.imageHeight = image->height;
  const Vec2 quad[4] = {pictureToPixels.Apply({0, 0}), pictureToPixels.Apply({static_cast<float>(image->width), 0}),
                        pictureToPixels.Apply({static_cast<float>(image->width), static_cast<float>(image->height)}),
                        pictureToPixels.Apply({0, static_cast<float>(image->height)})};
  raster_.BeginPath();
  raster_.AddContour(quad);
  raster_.Fill(pixels_, clip_, FillRule::NonZero, shader, maskUse_);
  ++stats_.fills;
}

void RenderSystem::DrawPicture(const DrawCommand& command, const Affine2& toPixels) {
  const Picture* image = pictures_.Get(command.picture);
  if (!image || command.a.x <= 0 || command.a.y <= 0) return;
  const bool world = command.key.space == DrawSpace::World;
  const float sx = command.a.x / static_cast<float>(image->width);
  const float sy = command.a.y / static_cast<float>(image->height);
  const Affine2 pictureToLocal{sx, 0, 0, world ? -sy : sy, 0, world ? command.a.y : 0.0f};
  const Affine2 pictureToPixels = toPixels * pictureToLocal;
  PixelShader shader;
  shader.kind = PixelShader::Kind::ImageRgba;
  shader.color = command.paint.color;
  shader.inverse = pictureToPixels.Inverse();
  shader.image = image->rgba.data();
  shader.imageWidth = image->width;
  shader.imageHeight = image->height;
  const float iw = static_cast<float>(image->width), ih = static_cast<float>(image->height);
  const Vec2 quad[4] = {pictureToPixels.Apply({0, 0}), pictureToPixels.Apply({iw, 0}), pictureToPixels.Apply({iw, ih}),
                        pictureToPixels.Apply({0, ih})};
  raster_.BeginPath();
  raster_.AddContour(quad);
  raster_.Fill(pixels_, clip_, FillRule::NonZero, shader, maskUse_);
  ++stats_.fills;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels_.data()),
                                                            pixels_.width(), pixels_.height(), 32, pixels_.pitch(),
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error("Render", Str("screenshot ", file.string(), " failed: ", SDL_GetError()));
    return false;
  }
  std::string error;
  const bool ok = WritePngFile(surface, file, error);
  SDL_FreeSurface(surface);
  if (!ok) {
    Log::Error("Render", Str("screenshot ", file.string(), " failed: ", error));
    return false;
  }
  Log::Info("Render", Str("screenshot saved to ", file.string()));
  return true;
}

}  // namespace pf
